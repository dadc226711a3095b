#pragma once

#include <memory>

#include "orvalis/base/api.h"
#include "orvalis/base/json/codec.h"
#include "orvalis/platform/ui/host/sprite.h"
#include "orvalis/platform/ui/layout/alignment.h"

// How the UI's values are written in templates.
namespace Orvalis::json {

/// Whatever `Color::Parse` takes.
template <>
struct ORVALIS_API Codec<ui::Color> {
  static void Read(const Value& value, ui::Color& target, Reader& reader);
};

/// One number for all sides, or [left, right, top, bottom].
template <>
struct ORVALIS_API Codec<ui::Padding> {
  static void Read(const Value& value, ui::Padding& target, Reader& reader);
};

/// A resource path, or null.
template <>
struct ORVALIS_API Codec<std::shared_ptr<const ui::Sprite>> {
  static void Read(const Value& value, std::shared_ptr<const ui::Sprite>& target, Reader& reader);
};

}  // namespace Orvalis::json
