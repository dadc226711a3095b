#pragma once

#include <cstdio>
#include <typeinfo>
#include <utility>

// Each program names what a game calls of one room: `Names(&Class::Operation, &Function, ...)` takes their addresses,
// so that the linker must find each in the library, and `Types<Class, ...>()` their type identities and sizes, so that
// each is complete. Overloads are picked with a cast to their type: `static_cast<int (*)(int)>(&Function)`.
namespace names {

inline int count = 0;

template <class... Named>
void Names(Named... named) {
  // The addresses go out through a volatile, so that no build drops them.
  ((void)(*static_cast<const volatile Named*>(&named)), ...);
  count += static_cast<int>(sizeof...(named));
}

template <class... Type>
void Types() {
  ((void)typeid(Type), ...);
  ((void)sizeof(Type), ...);
  count += static_cast<int>(sizeof...(Type));
}

inline int Report(const char* room) {
  std::printf("%s: %d names\n", room, count);
  return 0;
}

}  // namespace names
