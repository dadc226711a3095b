/*
 * Takes an exclusive flock on a file in the data folder and holds it through an open descriptor
 * until destruction.
 */
#include "sandbox/program/folder_lock.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "orvalis/base/error.h"
#include "orvalis/base/io/file.h"

namespace Orvalis::sandbox {

FolderLock::FolderLock(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  const auto file = folder / kFile;
  descriptor_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (descriptor_ < 0) throw io::IoError("open", file, std::error_code(errno, std::generic_category()));
  if (flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return;
  // Saved first, since close may overwrite errno. The descriptor is closed by hand because a
  // constructor that throws never runs its destructor.
  const int error = errno;
  close(descriptor_);
  if (error == EWOULDBLOCK) {
    throw Error(fmt::format("another orvalis-sandbox serves '{}'", folder.string()));
  }
  throw io::IoError("lock", file, std::error_code(error, std::generic_category()));
}

FolderLock::~FolderLock() { close(descriptor_); }

}  // namespace Orvalis::sandbox
