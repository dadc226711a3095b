#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

/// How preferences are kept on disk: a heading, one line for each entry, and the SHA-256 of all that.
///
///     orvalis-preferences 1
///     text name Zo%C3%AB
///     float volume 0.5
///     sha256 9f2c...
///
/// Keys and texts are percent-encoded, so any bytes survive. Blank lines mean nothing: a file rewritten in place keeps
/// its length with them.
namespace Orvalis::preferences::internal {

using Value = std::variant<std::int32_t, float, std::string>;
using Entries = std::map<std::string, Value, std::less<>>;

std::string Encode(const Entries& entries);

/// `Encode` with blank lines before the checksum, to exactly `length` bytes. None if the entries need more.
std::optional<std::string> Encode(const Entries& entries, std::size_t length);

/// None if the content is damaged in any way.
std::optional<Entries> Decode(std::string_view content);

}  // namespace Orvalis::preferences::internal
