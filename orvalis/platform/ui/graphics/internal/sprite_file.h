#pragma once

#include <array>
#include <string_view>

#include "orvalis/platform/assets/asset.h"
#include "orvalis/platform/ui/host/sprite.h"

/// The sprite "Icons/check" is the resource Icons/check.sprite.json. Draw icons in white, so that an image's colour
/// decides:
///
///     {"size": [24, 24],
///      "shapes": [{"circle": [12, 12, 10], "stroke": "white", "width": 2},
///                 {"path": "M7 12 l3 4 L17 8", "stroke": "white", "width": 2, "fill": "#00000020"}]}
///
/// A path takes the commands M, L, H, V, C, Q and Z of SVG, in lower case for relative coordinates. y runs down.
namespace Orvalis::ui {

/// Throws `FormatError`, whose message begins with `file`.
Sprite ParseSprite(std::string_view text, std::string_view file);

}  // namespace Orvalis::ui

template <>
struct Orvalis::assets::AssetKind<Orvalis::ui::Sprite> {
  static constexpr std::array kSuffixes = {".sprite.json"};
  static AssetPtr<ui::Sprite> Decode(const Asset& asset) {
    return std::make_shared<ui::Sprite>(ui::ParseSprite(AsText(*asset.Content()), asset.File()));
  }
};
