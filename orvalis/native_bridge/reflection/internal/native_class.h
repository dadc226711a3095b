#pragma once

#include <string_view>

#include "orvalis/platform/native/object.h"

namespace CoreKit::Util {

/// The native class of that full name, or none: also where the native layer throws for a missing class, as some do.
inline Orvalis::native::Class FindNativeClass(std::string_view name) {
  try {
    return Orvalis::native::Class::Find(name);
  } catch (const Orvalis::native::Failure&) {
    return {};
  }
}

}  // namespace CoreKit::Util
