#include "orvalis/service_core/privacy/internal/localize_manager.h"

#include <map>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/text/format.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/device/device.h"

namespace Orvalis::Services::Core {
namespace {

// There are no ids 9 to 11.
const std::map<std::int32_t, TextNode> kTexts = {
    {1, {"网络错误！", "Network Error！", "Lỗi mạng!"}},
    {2, {"返回", "Back", "Trở về"}},
    {3, {"警告", "Warning", "Cảnh báo"}},
    {4, {"退出", "Exit", "Thoát"}},
    {5, {"错误", "Error", "Lỗi"}},
    {6, {"重试", "Retry", "Thử lại"}},
    {7,
     {"隐私配置解析错误，错误码：",
      "The privacy configuration resolution failed,Error Code:", "Lỗi giải mã cấu hình riêng tư, Mã Lỗi:"}},
    {8, {"游戏配置解析错误", "The game configuration resolution failed", "Lỗi giải mã cấu hình trò chơi"}},
    {12,
     {"获取隐私数据超时，错误码：",
      "Get privacy configuration timeout,Error Code:", "Quá thời gian khi lấy cấu hình riêng tư, Mã Lỗi:"}},
    {13,
     {"隐私数据接口异常，错误码：",
      "The privacy api exception,Error Code:", "Lỗi ngoại lệ API dữ liệu riêng tư, Mã Lỗi:"}},
    {14,
     {"隐私数据接口未知错误，错误码：",
      "The privacy api unknown error,Error Code:", "Lỗi không xác định từ API dữ liệu riêng tư, Mã Lỗi:"}},
    {15,
     {"证书校验失败，请检查设备的系统时间是否正确，错误码：",
      "Certificate verification failed, please check if the device's system time is accurate.Error Code:",
      "Xác minh chứng chỉ thất bại, vui lòng kiểm tra xem thời gian hệ thống của thiết bị có chính xác không. Mã "
      "Lỗi:"}},
};

const std::string_view* ColumnOf(const TextNode& node, std::string_view language) {
  if (language == "zh") return &node.zh;
  if (language == "en") return &node.en;
  if (language == "vi") return &node.vi;
  return nullptr;
}

}  // namespace

LocalizeManager& LocalizeManager::Instance() { return Runtime::Current().Slot<LocalizeManager>(); }

std::string LocalizeManager::GetLocalTextById(std::int32_t id) const {
  const auto found = kTexts.find(id);
  if (found == kTexts.end()) {
    console::Error(text::Format("字体ID{0}不存在！", id));
    return {};
  }
  const std::string language = device::CultureLanguageCode();
  if (const std::string_view* text = ColumnOf(found->second, language)) return std::string(*text);
  console::Info(text::Format("字体 ID:{0}language:{1}版本不存在！已使用默认语言{2}", id, language, DefaultLanguage));
  return std::string(found->second.en);
}

std::string LocalizeManager::GetLocalArea() { return device::RegionName(); }

}  // namespace Orvalis::Services::Core
