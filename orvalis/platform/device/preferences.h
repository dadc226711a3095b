#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"

/// The application's one store of small values that outlive a run. Safe from any thread. Keys and texts may hold any
/// bytes. A key has one value of one kind; asking for another kind gives the fallback.
///
/// Changes reach the disk with `Save`, when the application pauses or quits, and when the runtime ends. Each save keeps
/// the values of the one before in a copy beside the file, "preferences.previous", less those deleted since and with
/// those sealed since (`protected_storage`) in their sealed form. The file is read at first use. A damaged one is set
/// aside and reported to the console, and the store starts from the copy, so that damage loses at most the last save; a
/// missing file with a copy is read from the copy too, and a damaged copy is set aside as well. Without a good copy the
/// store starts empty. A file that cannot be read at all is left alone: the call throws `io::IoError`, and the next
/// call tries again.
namespace Orvalis::preferences {

ORVALIS_API bool Has(std::string_view key);

ORVALIS_API std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0);
ORVALIS_API float GetFloat(std::string_view key, float fallback = 0);
ORVALIS_API std::string GetString(std::string_view key, std::string_view fallback = {});

ORVALIS_API void SetInt(std::string_view key, std::int32_t value);
ORVALIS_API void SetFloat(std::string_view key, float value);
/// Stored in the clear: secrets belong in `protected_storage`.
ORVALIS_API void SetString(std::string_view key, std::string_view value);

ORVALIS_API void Delete(std::string_view key);
/// Deletes the value and saves, so that no later run reads it, as a sign-out needs. Where the save fails, on a full
/// disk say, the value is struck from the file and its copy in place, which needs no new space, and the other changes
/// wait for the next save, as after any failed save; that is told to the console. Throws `io::IoError` only where even
/// that fails, as on a disk that takes no write at all.
ORVALIS_API void Forget(std::string_view key);
ORVALIS_API void DeleteAll();

/// Blocks until every change is on the disk; a kill meanwhile leaves the old values or the new, and a good copy of the
/// values before. Throws `io::IoError`, and the changes then wait for the next save.
ORVALIS_API void Save();

ORVALIS_API std::filesystem::path FilePath();

}  // namespace Orvalis::preferences
