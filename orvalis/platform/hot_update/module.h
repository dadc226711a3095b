#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/bytes.h"
#include "orvalis/base/error.h"

/// Game-logic modules: shared objects that the game brings as bytes, from a patch or from its packaged content, and
/// that link against this library as any game would. Main thread only.
namespace Orvalis::hot_update {

/// The one function that a module exports. Define it with `ORVALIS_MODULE_ENTRY` (module_entry.h).
inline constexpr const char* kEntryPoint = "OrvalisModuleMain";

/// A module image could not be loaded. The message says why; an error of the entry point is the cause.
class ORVALIS_API ModuleLoadError : public Error {
 public:
  using Error::Error;
};

/// Loads a module image from memory and runs its entry point, which registers what the module brings. The bytes are
/// copied into a sealed file in memory first, so that what runs is exactly what the caller checked. A module stays
/// loaded until the process ends, since the runtime keeps what it registered. `name` only labels it. Throws
/// `ModuleLoadError` for bytes that are no shared object for this machine, lack the entry point or need a library that
/// is missing, and when the entry point throws.
ORVALIS_API void LoadModule(ByteView image, std::string_view name);

/// The names of the modules that this runtime loaded, oldest first.
ORVALIS_API std::vector<std::string> LoadedModules();

}  // namespace Orvalis::hot_update
