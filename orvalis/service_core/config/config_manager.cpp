#include "orvalis/service_core/config/config_manager.h"

#include <string>
#include <utility>

#include "orvalis/native_bridge/files/json_util.h"
#include "orvalis/platform/assets/resources.h"
#include "orvalis/platform/device/console.h"

namespace Orvalis::Services::Core {
namespace {

using CoreKit::Config::GameConfig;

bool HoldsSecrets(std::string_view key) { return key == "appParams" || key == "sdkParams"; }

/// Keeps the parameters' names, which tell a reader of the log what is configured.
json::Value Masked(const json::Value& tree, bool isSecret = false) {
  if (const auto* members = tree.If<json::Object>()) {
    json::Object masked;
    for (const auto& [key, value] : *members) masked[key] = Masked(value, isSecret || HoldsSecrets(key));
    return masked;
  }
  if (const auto* items = tree.If<json::Array>()) {
    json::Array masked;
    for (const json::Value& item : *items) masked.push_back(Masked(item, isSecret));
    return masked;
  }
  return isSecret ? "***" : tree;
}

GameConfig Load(std::string_view src) {
  auto config = CoreKit::Util::JsonUtil::ParseJson<GameConfig>(assets::RequireResource<assets::TextAsset>(src)->Text());
  if (!config) throw FormatError("The resource \"" + std::string(src) + "\" holds no configuration.");
  return *std::move(config);
}

}  // namespace

std::shared_ptr<GameConfig> ConfigManager::From(std::string_view src) {
  try {
    auto config = std::make_shared<GameConfig>(Load(src));
    const std::string shown = json::Print(Masked(json::ToValue(*config)));
    console::Info("[game-config][dynamic-object] " + std::string(src) + " " + shown);
    return config;
  } catch (const Error& error) {
    console::Error("game config parse failed");
    console::Exception(error);
    return nullptr;
  }
}

}  // namespace Orvalis::Services::Core
