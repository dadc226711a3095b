#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"

/// Keeps secrets among the preferences, enciphered with AES-GCM under a key that is made on this device and lies in a
/// file that only its owner can read, beside a copy that carries its digest and puts it back when it is damaged. Safe
/// from any thread. Throws `io::IoError` when that file is out of reach.
namespace Orvalis::protected_storage {

/// Saved and deleted like any other preference.
ORVALIS_API void Set(std::string_view key, std::string_view secret);

/// None if there is no such text preference, and wherever `Open` gives none.
ORVALIS_API std::optional<std::string> Get(std::string_view key);

/// The text to store, for callers with their own way to the preferences. It opens only under the same `key`.
ORVALIS_API std::string Seal(std::string_view key, std::string_view secret);

/// A text that was never sealed is given back as it is. None for a sealed one that was changed, belongs under another
/// key or comes from another device.
ORVALIS_API std::optional<std::string> Open(std::string_view key, std::string_view stored);

/// Whether `stored` is a text that `Seal` made, rather than one stored in the clear.
ORVALIS_API bool IsSealed(std::string_view stored);

ORVALIS_API std::filesystem::path KeyFilePath();

}  // namespace Orvalis::protected_storage
