#include "orvalis/platform/hot_update/module.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/scope_exit.h"

namespace Orvalis::hot_update {
namespace {

constexpr std::string_view kElfMagic =
    "\x7F"
    "ELF";

struct Modules {
  static Modules& Current() { return Runtime::Current().Slot<Modules>(); }

  std::mutex Mutex;
  std::vector<std::string> Names;
};

[[noreturn]] void Refuse(std::string_view name, std::string_view reason) {
  throw ModuleLoadError(fmt::format("The module \"{}\" cannot be loaded: {}", name, reason));
}

std::string SystemReason() { return std::strerror(errno); }

/// A file that lives only in memory, with its content sealed: nothing can change it once it is written.
int SealedCopy(ByteView image, std::string_view name) {
  const int descriptor = memfd_create(std::string(name).c_str(), MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (descriptor < 0) Refuse(name, "no file in memory: " + SystemReason());
  bool sealed = false;
  const ScopeExit closeOnFailure([&] {
    if (!sealed) close(descriptor);
  });
  for (std::size_t written = 0; written < image.size();) {
    const ssize_t count = write(descriptor, image.data() + written, image.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) Refuse(name, "it could not be copied: " + SystemReason());
    written += static_cast<std::size_t>(count);
  }
  if (fcntl(descriptor, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
    Refuse(name, "its copy could not be sealed: " + SystemReason());
  }
  sealed = true;
  return descriptor;
}

}  // namespace

void LoadModule(ByteView image, std::string_view name) {
  if (!AsText(image).starts_with(kElfMagic)) Refuse(name, "it is no shared object.");

  // The copy stays open with its module. The loader takes a path that it has seen before for a module that it has,
  // and a closed descriptor's number comes back.
  const int descriptor = SealedCopy(image, name);
  const std::string path = "/proc/self/fd/" + std::to_string(descriptor);
  void* const module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    close(descriptor);
    Refuse(name, dlerror());
  }

  // The module is never closed: the runtime may hold its classes, handlers and text until the process ends.
  const auto entry = reinterpret_cast<void (*)()>(dlsym(module, kEntryPoint));
  if (!entry) {
    // Without its entry point it registered nothing, so nothing can hold on to it.
    dlclose(module);
    close(descriptor);
    Refuse(name, fmt::format("it has no entry point {}.", kEntryPoint));
  }
  {
    Modules& modules = Modules::Current();
    const std::scoped_lock lock(modules.Mutex);
    modules.Names.emplace_back(name);
  }
  try {
    entry();
  } catch (...) {
    throw ModuleLoadError(fmt::format("The entry point of the module \"{}\" failed.", name), std::current_exception());
  }
}

std::vector<std::string> LoadedModules() {
  Modules& modules = Modules::Current();
  const std::scoped_lock lock(modules.Mutex);
  return modules.Names;
}

}  // namespace Orvalis::hot_update
