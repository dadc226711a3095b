#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvalis/base/api.h"

namespace Orvalis::http {

struct ORVALIS_API Header {
  std::string Name;
  std::string Value;

  bool operator==(const Header&) const = default;
};

/// Each name with its values. Unlike `Headers`, it compares names exactly.
using HeaderMap = std::map<std::string, std::vector<std::string>>;

/// Header lines in order. A name may occur several times and is looked up in any letter case.
class ORVALIS_API Headers {
 public:
  Headers() = default;
  Headers(std::initializer_list<Header> headers);

  /// Trims the value, which may be empty. Throws `FormatError`, and changes nothing, if the name is no HTTP token or
  /// the value holds a line break or another control character.
  void Add(std::string_view name, std::string_view value);
  /// `Add`, in place of the values that the name had.
  void Set(std::string_view name, std::string_view value);
  void Remove(std::string_view name);
  /// Adds the lines of `defaults` whose names are not here yet, ahead of the others.
  void AddMissing(const Headers& defaults);

  bool Contains(std::string_view name) const;
  std::optional<std::string> First(std::string_view name) const;
  std::vector<std::string> All(std::string_view name) const;

  /// A name that occurs in several spellings is listed under the first.
  HeaderMap ToMap() const;
  /// "Name: value\r\n" for each line. Mind that request headers hold secrets.
  std::string ToString() const;

  auto begin() const { return lines_.begin(); }
  auto end() const { return lines_.end(); }
  bool empty() const { return lines_.empty(); }

  /// Whether `Add` would take the line.
  static bool IsValid(std::string_view name, std::string_view value);

 private:
  std::vector<Header>::const_iterator Find(std::string_view name) const;

  std::vector<Header> lines_;
};

}  // namespace Orvalis::http
