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

}  // namespace

bool FormatCheck::CheckPasswd(std::string_view s) { return Current()._pwd.IsMatch(s); }

bool FormatCheck::CheckBindValue(std::string_view key, std::string_view s) {
  const Patterns& patterns = Current();
  if (key == "name") return !patterns._num.IsMatch(s) && patterns._name.IsMatch(s);
  if (key == "email") return patterns._email.IsMatch(s);
  if (key == "phone") return patterns._phone.IsMatch(s);
  return false;
}

}  // namespace brinnet
