#pragma once

#include <concepts>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include "orvalis/base/text/format.h"
#include "orvalis/base/type_name.h"

namespace Orvalis::Services::Core::detail {

/// The text form of any error value. A record without `ToString()` gives its type's name, so that it needs none.
template <class E>
std::string ErrorText(const E& error, std::string_view whenAbsent = {}) {
  if constexpr (std::is_arithmetic_v<E> || std::is_enum_v<E> || std::convertible_to<E, std::string_view> ||
                std::derived_from<E, std::exception> || requires { error.ToString(); }) {
    return text::ToText(error);
  } else if constexpr (std::same_as<E, std::exception_ptr>) {
    return error ? Describe(error) : std::string(whenAbsent);
  } else if constexpr (requires { *error; }) {
    return error ? ErrorText(*error) : std::string(whenAbsent);
  } else {
    return FullTypeName<E>();
  }
}

}  // namespace Orvalis::Services::Core::detail
