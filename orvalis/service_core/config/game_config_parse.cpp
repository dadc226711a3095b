#include "orvalis/service_core/config/game_config_parse.h"

#include <utility>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/crypto/legacy/text_ciphers.h"
#include "orvalis/base/io/file.h"
#include "orvalis/base/json/parse.h"
#include "orvalis/base/text/number.h"
#include "orvalis/native_bridge/ciphers/kit_keys.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/platform/device/packaged.h"

namespace Orvalis::Services::Core {
namespace {

// The current name, then the one that older builds packaged.
constexpr std::string_view kFileNames[] = {"/distroConfig.bytes", "/abo.bytes"};

struct Loaded {
  static Loaded& Current() { return Runtime::Current().Slot<Loaded>(); }

  std::string Path;
  std::optional<json::Value> Config;
  bool Tried = false;
};

std::filesystem::path InPackage(std::string_view name) { return device::PackagedFolder().string() + std::string(name); }

void Load(Loaded& loaded) {
  loaded.Tried = true;  // First, since the operations used here would otherwise load again.
  for (const std::string_view name : kFileNames) {
    // Reads the whole file to see that it is there, and then again to use it.
    if (!GameConfigParse::ReadFile(InPackage(name)).empty()) {
      loaded.Path = InPackage(name).string();
      break;
    }
  }
  if (loaded.Path.empty()) {
    return console::Warning("在V2和V1的配置路径下都未读取到配置,请确认项目组是否接入corekit");
  }
  json::Value config = json::Parse(GameConfigParse::Decrypt(GameConfigParse::ReadFile(loaded.Path)));
  if (!config.IsObject()) throw json::ShapeError("The distribution configuration is no JSON object.");
  loaded.Config = std::move(config);
}

/// The first use of any operation loads.
Loaded& Used() {
  Loaded& loaded = Loaded::Current();
  if (!loaded.Tried) Load(loaded);
  return loaded;
}

}  // namespace

const std::optional<json::Value>& GameConfigParse::gameConfigJObject() {
  Loaded& loaded = Used();
  if (!loaded.Config) Load(loaded);
  return loaded.Config;
}

bool GameConfigParse::GetPrivacySwitch() {
  const Loaded& loaded = Used();
  if (!loaded.Config) {
    console::Info("V2和V1的配置不存在");
    return false;
  }
  const json::Value* rules = loaded.Config->Find("distro");
  rules = rules ? rules->Find("additionalRules") : nullptr;
  const json::Value* value = rules ? rules->Find("showPrivacyPolicy") : nullptr;
  if (!value) return false;
  const std::string shown = value->Text();
  if (const auto on = text::ParseBool(shown)) return *on;
  throw FormatError("showPrivacyPolicy is no boolean: " + shown);
}

std::string GameConfigParse::GetDistroId() {
  Used();
  return {};
}

std::string GameConfigParse::GetPrivacyGateWay() {
  Used();
  return {};
}

std::string GameConfigParse::ReadFile(const std::filesystem::path& path) {
  Used();
  try {
    return packaged::ReadText(path);
  } catch (const io::IoError& error) {
    console::Error("Reading " + path.string() + " below " + device::PackagedFolder().string() +
                   " failed: " + error.Message());
    return {};
  }
}

std::string GameConfigParse::Decrypt(std::string_view cipherText) {
  Used();
  if (cipherText.empty()) return {};
  return crypto::DecryptDesText(cipherText, CoreKit::Util::DistroKeyText(), CoreKit::Util::IvText());
}

std::string GameConfigParse::DecryptXor(std::string_view text, std::string_view passPhrase) {
  Used();
  return crypto::XorScramble(text, passPhrase);
}

}  // namespace Orvalis::Services::Core
