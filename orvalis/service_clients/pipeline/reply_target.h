#pragma once

#include <string>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/json/json.h"
#include "orvalis/base/type_name.h"

namespace Orvalis::Services::detail {

/// How a failure names the type that a body was to be read as.
template <class T>
struct ORVALIS_API WireName {
  static std::string Get() { return FullTypeName<T>(); }
};

template <>
struct ORVALIS_API WireName<std::string> {
  static std::string Get() { return "string"; }
};

template <class T>
struct ORVALIS_API WireName<std::vector<T>> {
  static std::string Get() { return "List<" + WireName<T>::Get() + ">"; }
};

/// An object for a body to be read into, without its type, so that the pipeline is compiled once.
struct ORVALIS_API ReplyTarget {
  template <class T>
  static ReplyTarget For(T& object) {
    return {&object, &json::kType<T>, &WireName<T>::Get};
  }

  void* Object;
  const json::Type* Type;
  std::string (*TypeName)();
};

}  // namespace Orvalis::Services::detail
