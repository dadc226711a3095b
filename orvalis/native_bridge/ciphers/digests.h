#pragma once

#include <filesystem>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/crypto/legacy/repeated_md5.h"
#include "orvalis/base/crypto/legacy/string_hash.h"

namespace CoreKit::Utils {

using StringHash = Orvalis::crypto::StringHash;

namespace CommonUtils {

/// `hashTime` counts the passes, each over the raw result of the one before. Safe from any thread.
struct ORVALIS_API MD5 : Orvalis::crypto::Md5Texts {
  /// Empty if there is no such file. One that cannot be read throws `io::IoError`.
  static std::string GetHashFromFile(const std::filesystem::path& filePath, int hashTime);
};

}  // namespace CommonUtils
}  // namespace CoreKit::Utils
