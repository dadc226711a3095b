#pragma once

#include <cstdint>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/platform/ui/widgets/input_field.h"

namespace Orvalis::view_kit {

/// Masks the field's content, or shows it as it is. The text is set to nothing and back so that it is drawn anew, so
/// the field's `Changed` hears both.
ORVALIS_API void SetInputFieldMasked(ui::InputField& field, bool masked);

/// Puts `data` into the field, cut to its first `length` UTF-16 units; a character is never split.
ORVALIS_API void LimitInputFieldLength(ui::InputField& field, std::string_view data, std::uint8_t length);

}  // namespace Orvalis::view_kit
