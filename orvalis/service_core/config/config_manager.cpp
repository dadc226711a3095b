/*
 * Loads a game configuration from a text asset and logs a masked copy of it. The text is parsed
 * twice: first into a plain tree, in which type names are checked, and then into a `GameConfig`.
 * The check must stay ahead of the second parse, which is the one that makes objects. An `Error`
 * at any step, logging included, is reported on the console and gives null, so callers must test
 * the result.
 */
#include "orvalis/service_core/config/config_manager.h"

#include <set>
#include <string>
#include <utility>

#include "orvalis/base/json/parse.h"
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
    // The flag passes down but not sideways: {"appParams": {"id": 5}, "name": "x"} becomes
    // {"appParams": {"id": "***"}, "name": "x"}.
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

bool NamesAGrantRecord(const json::Value& typeName) {
  if (!typeName.IsString()) return false;
  std::string_view name = typeName.AsString();
  // The comma is cut first, since what follows it may hold dots: "A.B.NativeAuthGrantType, C.D"
  // becomes "A.B.NativeAuthGrantType", then "NativeAuthGrantType". A name with neither stays
  // whole, as `npos + 1` is 0.
  name = name.substr(0, name.find(','));
  name = name.substr(name.rfind('.') + 1);
  return name == "PasswordAuthGrantType" || name == "NativeAuthGrantType";
}

using GrantEntries = std::set<const json::Value*>;

// Entries are known by address, so the set serves only this very tree, and only while it is alive
// and unchanged.
GrantEntries GrantEntriesOf(const json::Value& config) {
  const json::Value* distro = config.Find("distro");
  const json::Value* grants = distro ? distro->Find("grantTypes") : nullptr;
  GrantEntries entries;
  if (grants && grants->IsArray()) {
    for (const json::Value& grant : grants->AsArray()) entries.insert(&grant);
  }
  return entries;
}

/// A type that the data names must not decide what the library makes. Only a grant may name one of the two kinds of
/// grant, and even there its "type" decides.
void RefuseForeignTypeNames(const json::Value& tree, const GrantEntries& grants) {
  if (const auto* members = tree.If<json::Object>()) {
    for (const auto& [key, value] : *members) {
      // The object holding the key must itself be an element of "grantTypes"; one nested deeper
      // inside a grant is refused.
      if (key == "$type" && !(grants.contains(&tree) && NamesAGrantRecord(value))) {
        throw FormatError("The configuration names a type that it may not: " + value.Text());
      }
      RefuseForeignTypeNames(value, grants);
    }
  } else if (const auto* items = tree.If<json::Array>()) {
    for (const json::Value& item : *items) RefuseForeignTypeNames(item, grants);
  }
}

GameConfig Load(std::string_view src) {
  const auto asset = assets::RequireResource<assets::TextAsset>(src);
  // A view, so `asset` has to stay in scope until the second parse is done.
  const std::string_view text = asset->Text();
  const json::Value tree = json::Parse(text);
  RefuseForeignTypeNames(tree, GrantEntriesOf(tree));
  auto config = CoreKit::Util::JsonUtil::ParseJson<GameConfig>(text);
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
