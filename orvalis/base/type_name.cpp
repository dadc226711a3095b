#include "orvalis/base/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace Orvalis {
namespace {

std::string Demangle(const char* symbol) {
  const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr),
                                                         &std::free);
  return name ? name.get() : symbol;
}

/// Where the last name of the text starts, counting the template or function arguments that follow it as part of it.
std::size_t StartOfLastName(std::string_view text) {
  int depth = 0;
  for (std::size_t at = text.size(); at > 0; --at) {
    const char c = text[at - 1];
    if (c == '>' || c == ')') ++depth;
    if (c == '<' || c == '(') --depth;
    if (depth < 0 || (depth == 0 && c == ' ')) return at;
  }
  return 0;
}

}  // namespace

// Drops the unnamed namespaces and dots the rest in one pass, by hand: the top of base stands below text/.
std::string FullTypeName(const std::type_info& type) {
  constexpr std::string_view kUnnamed = "(anonymous namespace)::";
  const std::string symbol = Demangle(type.name());
  std::string name;
  for (std::string_view rest = symbol; !rest.empty();) {
    if (rest.starts_with(kUnnamed)) {
      rest.remove_prefix(kUnnamed.size());
    } else if (rest.starts_with("::")) {
      name += '.';
      rest.remove_prefix(2);
    } else {
      name += rest.front();
      rest.remove_prefix(1);
    }
  }
  return name;
}

std::string TypeName(const std::type_info& type) {
  std::string name;
  for (const char c : FullTypeName(type)) {
    if (c == '.') {
      name.resize(StartOfLastName(name));
    } else {
      name += c;
    }
  }
  return name;
}

}  // namespace Orvalis
