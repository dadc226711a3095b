#include "tools/pack/config_packer.h"

#include "orvalis/base/crypto/legacy/text_ciphers.h"
#include "orvalis/base/io/file.h"
#include "orvalis/base/json/json.h"
#include "orvalis/common/config/common_config.h"

namespace Orvalis::tools {
namespace {

Common::CommonConfig ReadConfig(const std::filesystem::path& input) {
  try {
    // The library skips a misspelt "UseHttps" in silence, so it has to be caught here.
    const auto config = json::Read<Common::CommonConfig>(io::ReadTextFile(input), {.RefuseUnknownMembers = true});
    if (config) return *config;
  } catch (const json::Error& error) {
    throw FormatError(input.string() + ": " + error.Message());
  }
  throw FormatError(input.string() + " holds no configuration.");
}

}  // namespace

void PackCommonConfig(const std::filesystem::path& input, const std::filesystem::path& output, std::string_view key) {
  if (key.empty()) throw ArgumentError("The key is empty.");
  io::ReplaceFile(output, crypto::EncryptDesText(json::Write(ReadConfig(input)), key, ""));
}

}  // namespace Orvalis::tools
