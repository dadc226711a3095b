#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"
#include "orvalis/platform/assets/data_asset.h"
#include "orvalis/platform/ui/codecs.h"

namespace brinnet {

/// A data asset of sprites, looked up by index.
struct ORVALIS_API SpriteList {
  using Sprite = std::shared_ptr<const Orvalis::ui::Sprite>;

  std::vector<Sprite> sprites;

  /// The first sprite stands in for an index past the end. Throws `ArgumentOutOfRangeError` when there are none.
  const Sprite& GetSprite(std::uint32_t idx) const {
    if (sprites.empty()) throw Orvalis::ArgumentOutOfRangeError("The sprite list is empty.");
    return idx < sprites.size() ? sprites[idx] : sprites[0];
  }
  const Sprite& operator[](std::uint32_t idx) const { return GetSprite(idx); }

  static constexpr auto kFields = std::tuple{Orvalis::json::Field("sprites", &SpriteList::sprites)};
};

/// A data asset of sprites by name.
struct ORVALIS_API SpriteDict {
  std::map<std::string, SpriteList::Sprite> spritesDict;

  static constexpr auto kFields = std::tuple{Orvalis::json::Field("spritesDict", &SpriteDict::spritesDict)};
};

}  // namespace brinnet
