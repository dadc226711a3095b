#include "tools/pack/config_packer.h"

#include <algorithm>

#include "orvalis/base/crypto/legacy/text_ciphers.h"
#include "orvalis/base/io/file.h"
#include "orvalis/common/config/common_config.h"
#include "orvalis/native_bridge/config/game_config.h"
#include "orvalis/native_bridge/config/project_config.h"
#include "orvalis/native_bridge/files/json_util.h"
#include "orvalis/realname/rules/real_name_config_manager.h"

namespace Orvalis::tools {
namespace {

/// The file's record, written anew as compact JSON.
template <class Config>
std::string Normalise(const std::filesystem::path& input) {
  json::Settings settings = CoreKit::Util::JsonUtil::ReadSettings();
  // The library skips a misspelt "UseHttps" in silence, so it has to be caught here.
  settings.RefuseUnknownMembers = true;
  try {
    if (const auto config = json::Read<Config>(io::ReadTextFile(input), settings)) return json::Write(*config);
  } catch (const json::Error& error) {
    throw FormatError(input.string() + ": " + error.Message());
  }
  throw FormatError(input.string() + " holds no configuration.");
}

struct ConfigFile {
  std::string_view Name;
  bool HasIv;
  std::string (*Read)(const std::filesystem::path& input);
};

constexpr ConfigFile kFiles[] = {
    {"cmjax.bytes", false, Normalise<Common::CommonConfig>},
    {"distroConfig.bytes", true, Normalise<CoreKit::Config::GameConfig>},
    {"project.bytes", true, Normalise<CoreKit::Config::ProjectConfig>},
    {"rnjax.bytes", false, Normalise<RealName::Config::HostRealNameConfigData>},
    {"RealNameConfig.data", false, Normalise<RealName::Config::ExportRealNameConfigData>},
};

}  // namespace

void PackConfig(const std::filesystem::path& input, const std::filesystem::path& output, const ConfigSecrets& secrets) {
  const std::string name = output.filename().string();
  const ConfigFile* file = std::ranges::find(kFiles, name, &ConfigFile::Name);
  if (file == std::end(kFiles)) throw ArgumentError("The library reads no configuration named \"" + name + "\".");
  if (secrets.Key.empty()) throw ArgumentError("The key is empty.");
  if (file->HasIv && secrets.Iv.empty()) throw ArgumentError(name + " needs an initialisation vector.");

  io::ReplaceFile(output, crypto::EncryptDesText(file->Read(input), secrets.Key, file->HasIv ? secrets.Iv : ""));
}

}  // namespace Orvalis::tools
