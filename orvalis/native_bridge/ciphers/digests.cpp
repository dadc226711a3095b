#include "orvalis/native_bridge/ciphers/digests.h"

#include "orvalis/base/io/file.h"

namespace CoreKit::Utils::CommonUtils {

std::string MD5::GetHashFromFile(const std::filesystem::path& filePath, int hashTime) {
  const auto content = Orvalis::io::ReadTextFileIfExists(filePath);
  return content ? GetHashFromString(*content, hashTime) : std::string();
}

}  // namespace CoreKit::Utils::CommonUtils
