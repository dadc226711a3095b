#include "orvalis/base/text/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "orvalis/base/text/strings.h"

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

std::string FullTypeName(const std::type_info& type) {
  return text::Replace(text::Replace(Demangle(type.name()), "(anonymous namespace)::", ""), "::", ".");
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
