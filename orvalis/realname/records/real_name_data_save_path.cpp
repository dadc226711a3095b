#include "orvalis/realname/records/real_name_data_save_path.h"

#include <optional>

#include "orvalis/base/async/runtime.h"
#include "orvalis/common/storage/data_helper.h"

namespace Orvalis::RealName::PlayerData {
namespace {

struct SavePath {
  std::optional<std::filesystem::path> Root;
};

}  // namespace

std::filesystem::path RealNameDataSavePath::RootPath() {
  auto& root = Runtime::Current().Slot<SavePath>().Root;
  if (!root) root = Data::DataHelper::Instance().InternalPersistentPath() / RealNameConst::REALNAME;
  return *root;
}

void RealNameDataSavePath::SetSavePath(std::filesystem::path path) {
  Runtime::Current().Slot<SavePath>().Root = std::move(path);
}

}  // namespace Orvalis::RealName::PlayerData
