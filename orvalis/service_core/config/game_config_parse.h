#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/json/value.h"

namespace Orvalis::Services::Core {

/// The packaged distribution configuration as a plain JSON tree, for a game that reads single values of it. It is
/// loaded once per process, at the first use of any of these, which throws if the file does not decipher or parse.
/// Main thread only: reading a packaged file blocks.
struct ORVALIS_API GameConfigParse {
  /// Tries to load again while there is none. A file that does not decipher or parse throws.
  static const std::optional<json::Value>& gameConfigJObject();

  /// "distro"."additionalRules"."showPrivacyPolicy"; false if any of them is missing or nothing was loaded. A value
  /// that is no boolean throws `FormatError`.
  static bool GetPrivacySwitch();

  /// Always empty: the distribution names no gateway of its own here.
  static std::string GetDistroId();
  static std::string GetPrivacyGateWay();

  /// The text of a packaged or other file. A file that cannot be read is logged, and gives empty text.
  static std::string ReadFile(const std::filesystem::path& path);

  /// The clear text of the configuration file's content, deciphered with the build's key and vector. Throws
  /// `CryptoError`.
  static std::string Decrypt(std::string_view cipherText);

  /// The scrambler that keeps the build's keys from standing in the clear: the same call scrambles and unscrambles.
  static std::string DecryptXor(std::string_view text, std::string_view passPhrase);
};

}  // namespace Orvalis::Services::Core
