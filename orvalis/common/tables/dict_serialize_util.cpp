#include "orvalis/common/tables/dict_serialize_util.h"

#include <system_error>

#include "orvalis/base/text/unicode.h"
#include "orvalis/platform/device/device.h"

namespace HostCommon::Utils::DictSerializer {

using namespace Orvalis;

std::filesystem::path DictSerializeUtil::EnsureFolder() {
  const std::filesystem::path folder = device::DataFolder() / "DictDatas";
  // A read-only data folder must not stop a load, and a save reports the failure itself.
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

json::Value DictSerializeUtil::ReadTable(const std::filesystem::path& file) {
  return json::Parse(text::StripBom(io::ReadTextFileIfExists(file).value_or("")));
}

}  // namespace HostCommon::Utils::DictSerializer
