#pragma once

#include <filesystem>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"

namespace CoreKit::Util {

struct ORVALIS_API HttpDownload {
  /// True if the file is in place after at most `retry` attempts, and at least one. With `checkEtag` the server may
  /// answer that the local file is current. Each failure is logged and leaves the old file. Never needs the main
  /// thread.
  static Orvalis::Task<bool> Download(std::string url, std::filesystem::path localfile, bool checkEtag, int retry = 1);
};

struct ORVALIS_API HttpUpload {
  /// Posts the file as the field "file" of a multipart form, blocks, and gives the reply's text. Throws if the file
  /// cannot be read, the exchange fails or the status is no success.
  static std::string Upload(const std::string& url, const std::filesystem::path& path);
};

}  // namespace CoreKit::Util
