#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Orvalis::Services::Core {

/// One built-in text of the privacy flow, in Chinese, English and Vietnamese.
struct TextNode {
  std::string_view zh;
  std::string_view en;
  std::string_view vi;
};

/// The built-in texts of the privacy flow, in the device's language or else in English. Safe from any thread.
class LocalizeManager {
 public:
  static constexpr std::string_view DefaultLanguage = "en";

  static LocalizeManager& Instance();

  /// Empty, with an error in the log, for an unknown id. Texts that end in a colon are followed by an error code.
  std::string GetLocalTextById(std::int32_t id) const;

  /// The device's region: "CN".
  static std::string GetLocalArea();
};

}  // namespace Orvalis::Services::Core
