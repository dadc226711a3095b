/*
 * Lays a tmpfs of a chosen size over a folder and can fill it to the last byte. The mount hides
 * what the folder held, so the constructor sets the content aside and copies it back on top; the
 * destructor only unmounts, which uncovers the old files.
 */
#include "tests/support/small_disk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>
#include <vector>

namespace Orvalis::test {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFiller = ".filler";

void CopyContent(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
    fs::copy(entry.path(), to / entry.path().filename(), fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  }
}

}  // namespace

SmallDisk::SmallDisk(fs::path folder, std::size_t bytes) : folder_(std::move(folder)) {
  // The copy lies beside the folder, since the mount would cover anything inside it.
  const fs::path before = fs::path(folder_) += ".before-disk";
  CopyContent(folder_, before);
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
  if (mount("orvalis-small-disk", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
    refusal_ = "This process may not mount a small disk: " + std::string(std::strerror(errno));
  } else {
    CopyContent(before, folder_);
  }
  fs::remove_all(before);
}

SmallDisk::~SmallDisk() {
  // Detaching works even while a file on the disk is open, where a plain unmount fails as busy.
  if (refusal_.empty()) umount2(folder_.c_str(), MNT_DETACH);
}

void SmallDisk::Fill() {
  const int file = open((folder_ / kFiller).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (file < 0) throw std::system_error(errno, std::generic_category(), "open the filler");
  const std::vector<char> piece(std::size_t{64} << 10, 'x');
  // Ever smaller pieces, down to a byte, so that no block is left half used either.
  for (std::size_t size = piece.size(); size > 0;) {
    if (write(file, piece.data(), size) < 0) {
      if (errno != ENOSPC) {
        // Kept because `close` may overwrite errno.
        const int error = errno;
        close(file);
        throw std::system_error(error, std::generic_category(), "fill the disk");
      }
      // A short write is simply tried again; only ENOSPC halves the size: 65536, 32768, down to 1,
      // then 0, which ends the loop.
      size /= 2;
    }
  }
  close(file);
}

void SmallDisk::Free() { fs::remove(folder_ / kFiller); }

}  // namespace Orvalis::test
