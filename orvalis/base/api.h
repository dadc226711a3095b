#pragma once

/// Marks what the shared library exports: the classes, enumerations, functions and variables that its installed
/// headers declare. The library builds with hidden visibility, so what is not marked stays inside it.
///
/// A marked class exports its members that are not inline, its type identity, which `catch` and `dynamic_cast` compare
/// across the library's edge, and the statics of its inline members and of its templates' instantiations, where the
/// runtime keeps its slots. A marked enumeration lets the templates instantiated over it be exported too.
///
/// Only the library's own build marks anything. A game's code takes its visibility from its own build, which is why a
/// game-logic module builds with the default visibility: it then shares those statics instead of keeping copies.
#if defined(ORVALIS_BUILDING_LIBRARY)
#define ORVALIS_API __attribute__((visibility("default")))
#else
#define ORVALIS_API
#endif
