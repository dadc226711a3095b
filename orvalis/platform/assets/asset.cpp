/*
 * Decodes an asset's bytes on demand and keeps the result under its type. The end of the file name
 * decides whether a type is tried at all, and errors in the JSON come back with the file's name.
 * Decoding a template loads the theme first, so one asset can set off another's decoding.
 */
#include "orvalis/platform/assets/asset.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "orvalis/base/json/error.h"
#include "orvalis/base/scope_exit.h"
#include "orvalis/base/text/unicode.h"
#include "orvalis/platform/assets/resources.h"
#include "orvalis/platform/scene/template.h"

namespace Orvalis::assets {

template <>
struct AssetKind<Theme> {
  static constexpr std::array kSuffixes = {".json"};
  static AssetPtr<Theme> Decode(const Asset& asset) {
    return std::make_shared<Theme>(Theme::Parse(AsText(*asset.Content()), asset.File()));
  }
};

Asset::Asset(std::string file, Bytes content)
    : file_(std::move(file)), content_(std::make_shared<Bytes>(std::move(content))) {}

// The handle is weak, so a tree that is already gone reads as empty and is left alone.
Asset::~Asset() {
  for (const auto& [kind, decoded] : decoded_) {
    if (const auto* tree = std::any_cast<Handle<SceneObject>>(&decoded); tree && *tree) (*tree)->Destroy();
  }
}

// "menu.template.json" ends in ".template.json" and in ".json", so it can be had as a template and
// as text.
bool Asset::HasSuffix(std::span<const char* const> suffixes) const {
  return std::ranges::any_of(suffixes, [this](const char* suffix) { return file_.ends_with(suffix); });
}

const std::any& Asset::Decode(std::type_index kind, std::any (*decode)(const Asset&)) const {
  // A decoder may load further resources, and a circle of them would overflow the stack.
  if (std::exchange(decoding_, true)) throw FormatError(fmt::format("{}: The asset refers to itself.", file_));
  // Made only after the test above, so a refused inner call leaves the flag set for the outer one
  // that still runs.
  const ScopeExit leave([this] { decoding_ = false; });
  try {
    return decoded_[kind] = decode(*this);
  } catch (const json::Error& error) {
    throw FormatError(fmt::format("{}: {}", file_, error.Message()));
  }
}

std::string_view TextAsset::Text() const { return text::StripBom(AsText(*content_)); }

AssetPtr<TextAsset> AssetKind<TextAsset>::Decode(const Asset& asset) { return std::make_shared<TextAsset>(asset); }

AssetPtr<SceneObject> AssetKind<SceneObject>::Decode(const Asset& asset) {
  const std::string_view text = AsText(*asset.Content());
  const auto theme = LoadResource<Theme>("theme");
  return theme ? LoadTemplate(text, asset.File(), *theme) : LoadTemplate(text, asset.File());
}

}  // namespace Orvalis::assets
