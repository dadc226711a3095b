#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "orvalis/base/api.h"
#include "orvalis/base/bytes.h"
#include "orvalis/base/error.h"
#include "orvalis/base/time/date_time.h"

namespace Orvalis::io {

/// A file operation failed. The message names the action, the path and the system's reason.
class ORVALIS_API IoError : public Error {
 public:
  /// `action` completes "Could not ...", as "read" does.
  IoError(std::string_view action, std::filesystem::path path, std::error_code code);

  const std::filesystem::path& Path() const { return path_; }
  std::error_code Code() const { return code_; }

  /// Whether the reason is that the file, or a folder on the way to it, does not exist.
  bool IsNotFound() const;

 private:
  std::filesystem::path path_;
  std::error_code code_;
};

/// False for a folder, and for a path that cannot be examined.
ORVALIS_API bool IsFile(const std::filesystem::path& path);
/// `IsFile`, and no symbolic link either, whatever it leads to.
ORVALIS_API bool IsPlainFile(const std::filesystem::path& path);

// Everything below blocks on the disk, may be called on any thread, and fails with `IoError`.

ORVALIS_API Bytes ReadFile(const std::filesystem::path& path);

/// The file's bytes as they are: nothing is checked, and a byte-order mark stays.
ORVALIS_API std::string ReadTextFile(const std::filesystem::path& path);

/// None if there is no such file. A file that exists and cannot be read still throws.
ORVALIS_API std::optional<std::string> ReadTextFileIfExists(const std::filesystem::path& path);

/// Reads a file of any size in constant memory. A piece is valid only during the call that receives it.
ORVALIS_API void ReadFileInPieces(const std::filesystem::path& path, const std::function<void(ByteView)>& receive);

/// None if there is no such file.
ORVALIS_API std::optional<DateTime> LastWriteTimeUtc(const std::filesystem::path& path);
ORVALIS_API void SetLastWriteTimeUtc(const std::filesystem::path& path, DateTime utc);

/// Removes the drafts of `path` that no writer holds any more, such as one that a writer killed before its commit left.
/// A replacement clears them too, but a file that is kept as it is would keep them for good.
ORVALIS_API void RemoveAbandonedDrafts(const std::filesystem::path& path);

/// Renames a damaged file to the first free one of "NAME.damaged", "NAME.damaged-2", ..., and gives that path.
ORVALIS_API std::filesystem::path SetAside(const std::filesystem::path& path);

/// An open file, read at any position and from several threads at once. It stays the same file when its name is given
/// to another.
class ORVALIS_API InputFile {
 public:
  explicit InputFile(std::filesystem::path path);
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();

  const std::filesystem::path& Path() const { return path_; }

  /// As it was when the file was opened.
  std::uint64_t Size() const { return size_; }

  /// Exactly `count` bytes; a file that ends before them is a failure.
  Bytes Read(std::uint64_t offset, std::size_t count) const;

 private:
  std::filesystem::path path_;
  std::uint64_t size_ = 0;
  int descriptor_ = -1;
};

/// Adds to the end of a file, which is created if it is missing. A symbolic link in its place is not followed but
/// fails, and so does a pipe that nobody reads. A failure may leave a part of `content` in it.
ORVALIS_API void AppendToFile(const std::filesystem::path& path, std::string_view content);

enum class ORVALIS_API FileAccess { Default, OwnerOnly };

/// Creates or replaces a file, and its missing folders. A kill at any moment leaves the old content or the new.
ORVALIS_API void ReplaceFile(const std::filesystem::path& path, ByteView content,
                             FileAccess access = FileAccess::Default);
ORVALIS_API void ReplaceFile(const std::filesystem::path& path, std::string_view content,
                             FileAccess access = FileAccess::Default);

/// Writes `content` over the bytes of an existing file of the same length, and syncs it. It needs no new block where
/// the file system overwrites in place, so it still works on a full disk, where `ReplaceFile` fails; but a power cut
/// meanwhile may leave a mix of the old content and the new. A symbolic link in the file's place is not followed but
/// fails, and so does a file of another length, which is left as it is.
ORVALIS_API void OverwriteFile(const std::filesystem::path& path, std::string_view content);

/// `ReplaceFile` for content that comes in pieces. It grows in a hidden draft beside the target, which stays untouched
/// until `Commit`. The draft is removed if this object ends first or an operation fails, after which further calls
/// throw `InvalidOperationError`; one left by a killed process is removed by a later writer of the same target.
/// Writers of one target do not disturb each other: the last to commit wins.
class ORVALIS_API AtomicFile {
 public:
  /// Creates missing folders. `access` holds from the draft's first byte.
  explicit AtomicFile(std::filesystem::path target, FileAccess access = FileAccess::Default);
  AtomicFile(AtomicFile&& other) noexcept;
  AtomicFile& operator=(AtomicFile&&) = delete;
  ~AtomicFile();

  void Write(ByteView bytes);

  /// The time that the file will carry from the moment it appears, whatever is still written.
  void SetLastWriteTimeUtc(DateTime utc) { lastWriteTime_ = utc; }

  /// Syncs the draft, renames it over the target and syncs the folder.
  void Commit();

 private:
  void RequireOpen() const;
  void Discard() noexcept;
  [[noreturn]] void Fail(std::string_view action);

  std::filesystem::path target_;
  std::filesystem::path draft_;
  std::optional<DateTime> lastWriteTime_;
  int descriptor_ = -1;
};

/// Another holder has the lock of the folder, in this process or in another.
class ORVALIS_API FolderInUseError : public Error {
 public:
  explicit FolderInUseError(std::filesystem::path folder);

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

/// Holds the lock on a file in a folder for as long as it lives, so that one instance at a time uses the folder. The
/// lock belongs to this object, not to the process: a second one in the same process is refused too. The system frees
/// it when the process ends, however it ends. A child that the process forks meanwhile does not hold it, so the lock
/// ends with this object even while the child lives on; nor does a program that the process starts.
class ORVALIS_API FolderLock {
 public:
  /// The file unless another is named. It stays when the lock ends, and holds nothing.
  static constexpr const char* kFile = "instance.lock";

  /// Locks `file` in `folder`, and makes both if they are missing. Throws `FolderInUseError` if another holds it, and
  /// `IoError` if the file cannot be made, opened or locked.
  explicit FolderLock(std::filesystem::path folder, std::string_view file = kFile);
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&&) = delete;
  ~FolderLock();

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  /// Which of the process's locks this is; 0 once moved from.
  std::uint64_t hold_ = 0;
};

}  // namespace Orvalis::io
