#include "orvalis/native_bridge/files/json_util.h"

#include <fmt/core.h>

#include "orvalis/base/io/file.h"
#include "orvalis/native_bridge/ciphers/crypt_util.h"
#include "orvalis/platform/device/console.h"

namespace CoreKit::Util {
namespace {

using namespace Orvalis;
namespace fs = std::filesystem;

void ReportEmpty(const fs::path& filePath) {
  console::Error(fmt::format("File content is empty:{0}", filePath.string()));
}

bool IsMissingOrOutOfReach(const std::exception_ptr& error) {
  const auto* failure = ErrorAs<io::IoError>(error);
  return failure && (failure->IsNotFound() || failure->Code() == std::errc::permission_denied);
}

}  // namespace

std::string JsonUtil::ReadPlain(const fs::path& filePath) {
  std::string text = FileUtil::ReadFile(filePath);
  if (text.empty()) ReportEmpty(filePath);
  return text;
}

void JsonUtil::WriteEnciphered(const fs::path& filePath, std::string_view text, std::string_view secret) {
  FileUtil::WriteFile(filePath, EncryptHandler::Encrypt(text, secret));
}

void JsonUtil::ReadEnciphered(const fs::path& filePath, std::string_view secret,
                              const std::function<void(std::string_view)>& parse) {
  try {
    std::string text = FileUtil::ReadFile(filePath);
    if (!text.empty()) text = EncryptHandler::Decrypt(text, secret);
    if (text.empty()) return ReportEmpty(filePath);
    parse(text);
  } catch (const std::exception& error) {
    if (!IsMissingOrOutOfReach(std::current_exception())) console::Error(Describe(error));
  }
}

}  // namespace CoreKit::Util
