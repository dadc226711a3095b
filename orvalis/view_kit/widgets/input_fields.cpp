/*
 * Sets the content of input fields: one function switches masking, the other fills in a shortened
 * text.
 */
#include "orvalis/view_kit/widgets/input_fields.h"

#include <string>

#include "orvalis/base/text/unicode.h"

namespace Orvalis::view_kit {

void SetInputFieldMasked(ui::InputField& field, bool masked) {
  field.SetMasked(masked);
  // Copied first, since the next step empties the field.
  const std::string text = field.GetText();
  field.SetText("");
  field.SetText(text);
}

// With "hello" and a length of 3 the field gets "hel".
void LimitInputFieldLength(ui::InputField& field, std::string_view data, std::uint8_t length) {
  field.SetText(text::Utf16Substring(data, 0, length));
}

}  // namespace Orvalis::view_kit
