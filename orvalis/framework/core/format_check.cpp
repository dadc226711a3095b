#include "orvalis/framework/core/format_check.h"

#include "orvalis/base/text/regex.h"

namespace brinnet {
namespace {

using Orvalis::text::Regex;

// Built once; `Regex` may be used from any number of threads.
struct Patterns {
  Regex _pwd{R"(^\S{3,32}$)"};
  Regex _num{R"(^[0-9]*$)"};
  Regex _name{R"(^[\w\-.*]{3,32}$)"};
  Regex _email{R"(^[\w\-.]+@[\w\-]+(\.[\w\-]+)+$)"};
  Regex _phone{R"(^[0-9]{6,14}$)"};
};

const Patterns& Current() {
  static const Patterns patterns;
  return patterns;
}

/// The checks count UTF-16 units, as the clients that share these rules do: a character beyond the basic plane is two
/// units, neither of which is a word character or white space. Each such character stands here as two private-use
/// characters, which behave the same in every pattern above.
std::string InUnits(std::string_view s) {
  std::string units;
  units.reserve(s.size());
  for (std::size_t at = 0; at < s.size(); ++at) {
    const auto lead = static_cast<unsigned char>(s[at]);
    const bool astral = lead >= 0xF0 && lead <= 0xF4 && at + 3 < s.size() &&
                        (static_cast<unsigned char>(s[at + 1]) & 0xC0) == 0x80 &&
                        (static_cast<unsigned char>(s[at + 2]) & 0xC0) == 0x80 &&
                        (static_cast<unsigned char>(s[at + 3]) & 0xC0) == 0x80;
    if (!astral) {
      units += s[at];
      continue;
    }
    units += "\uE000\uE000";
    at += 3;
  }
  return units;
}

}  // namespace

bool FormatCheck::CheckPasswd(std::string_view s) { return Current()._pwd.IsMatch(InUnits(s)); }

bool FormatCheck::CheckBindValue(std::string_view key, std::string_view text) {
  const Patterns& patterns = Current();
  const std::string s = InUnits(text);
  if (key == "name") return !patterns._num.IsMatch(s) && patterns._name.IsMatch(s);
  if (key == "email") return patterns._email.IsMatch(s);
  if (key == "phone") return patterns._phone.IsMatch(s);
  return false;
}

}  // namespace brinnet
