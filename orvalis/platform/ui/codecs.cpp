/*
 * Reads colours, paddings and sprites from template values, reporting unusable ones through the
 * `Reader`.
 */
#include "orvalis/platform/ui/codecs.h"

#include "orvalis/base/json/json.h"
#include "orvalis/platform/assets/resources.h"
#include "orvalis/platform/scene/codecs.h"
#include "orvalis/platform/ui/graphics/internal/sprite_file.h"

namespace Orvalis::json {

void Codec<ui::Color>::Read(const Value& value, ui::Color& target, Reader& reader) {
  const auto color = ui::Color::Parse(reader.ExpectString(value));
  // The dereference below relies on `Fail` not returning.
  if (!color) reader.Fail("expected a colour such as \"#RRGGBB\"");
  target = *color;
}

void Codec<ui::Padding>::Read(const Value& value, ui::Padding& target, Reader& reader) {
  // A plain 8 becomes (8, 8, 8, 8), the same as writing out all four sides.
  const Vector4 sides = value.IsNumber() ? Vector4(reader.ReadNew<float>(value)) : reader.ReadNew<Vector4>(value);
  target = {sides[0], sides[1], sides[2], sides[3]};
}

void Codec<std::shared_ptr<const ui::Sprite>>::Read(const Value& value, std::shared_ptr<const ui::Sprite>& target,
                                                    Reader& reader) {
  target = value.IsNull() ? nullptr : assets::LoadResource<ui::Sprite>(reader.ExpectString(value));
  // Null is a valid way to have no sprite; only a path that loads nothing fails, and `target` is
  // already null by then.
  if (!target && !value.IsNull()) reader.Fail("there is no sprite \"" + value.AsString() + "\"");
}

}  // namespace Orvalis::json
