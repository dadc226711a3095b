#pragma once

#include <string_view>

#include "orvalis/base/api.h"

namespace brinnet {

/// Tests of texts. A null text is one that the caller passes as a null pointer.
class ORVALIS_API StringExtension {
 public:
  static bool IsNullOrEmpty(const char* text) { return !text || !*text; }
  static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
  static bool IsNotNullAndEmpty(const char* text) { return !IsNullOrEmpty(text); }
  static bool IsNotNullAndEmpty(std::string_view text) { return !IsNullOrEmpty(text); }

  /// Whether anything but Unicode white space is in it. Throws `NullReferenceError` for a null text.
  static bool IsTrimNotNullAndEmpty(const char* text);
  static bool IsTrimNotNullAndEmpty(std::string_view text);

  /// Whether the text is at most `limit` UTF-16 units long.
  static bool NameLimit(std::string_view text, float limit);
};

}  // namespace brinnet
