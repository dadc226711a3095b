#include "orvalis/native_bridge/transfer/http_transfer.h"

#include <fmt/core.h>

#include "orvalis/base/http/client.h"
#include "orvalis/base/sync/download.h"
#include "orvalis/base/text/encoding.h"
#include "orvalis/base/time/date_time.h"
#include "orvalis/native_bridge/files/file_util.h"
#include "orvalis/platform/device/console.h"

namespace CoreKit::Util {
namespace {

using namespace Orvalis;
namespace fs = std::filesystem;

/// What follows the last backslash, with the characters that would end the header's value escaped as browsers do.
std::string FormFileName(std::string_view path) {
  std::string name;
  for (const char c : path.substr(path.rfind('\\') + 1)) {
    name += c == '"' || c == '\r' || c == '\n' ? text::PercentEncode({&c, 1}) : std::string{c};
  }
  return name;
}

Bytes FormBody(const fs::path& path, std::string_view boundary) {
  return ToBytes(
      fmt::format("\r\n--{0}\r\n"
                  "Content-Disposition:form-data;name=\"file\";filename=\"{1}\"\r\n"
                  "Content-Type:application/octet-stream\r\n\r\n"
                  "{2}\r\n--{0}--\r\n",
                  boundary, FormFileName(path.native()), AsText(FileUtil::ReadByte(path))));
}

}  // namespace

Task<bool> HttpDownload::Download(std::string url, fs::path localfile, bool checkEtag, int retry) {
  int attempts = 0;
  do {
    try {
      const sync::Fetched fetched = co_await sync::Download(url, localfile, checkEtag).Anywhere();
      if (fetched == sync::Fetched::NotModified) console::Info("File not changed: " + localfile.string());
      co_return true;
    } catch (const std::exception& error) {
      console::Info(Describe(error));
    }
  } while (++attempts < retry);
  co_return false;
}

std::string HttpUpload::Upload(const std::string& url, const fs::path& path) {
  const std::string boundary = fmt::format("{:X}", DateTime::Now().Ticks());
  const std::string contentType = "multipart/form-data;charset=utf-8;boundary=" + boundary;
  http::Response reply = http::Client().Send(http::Request::Post(url, contentType, FormBody(path, boundary))).Wait();
  reply.RequireSuccess();
  return text::DecodeText(reply.ReadAll().Wait());
}

}  // namespace CoreKit::Util
