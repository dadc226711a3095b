#include "orvalis/base/io/file.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace Orvalis::io {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPieceSize = std::size_t{64} * 1024;
constexpr std::size_t kLongestDraftStem = 200;  // Leaves room for the suffix within a name's 255 bytes.

std::error_code LastError() { return {errno, std::generic_category()}; }

/// Repeats a system call that a signal interrupted.
auto Uninterrupted(auto call) {
  for (;;) {
    const auto result = call();
    if (result >= 0 || errno != EINTR) return result;
  }
}

/// An open file; false, with `errno` set, if it could not be opened.
class Descriptor {
 public:
  Descriptor(const fs::path& path, int flags, mode_t mode = 0)
      : value_(Uninterrupted([&] { return open(path.c_str(), flags | O_CLOEXEC, mode); })) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (*this) close(value_);
  }

  explicit operator bool() const { return value_ >= 0; }
  int Get() const { return value_; }
  int Release() { return std::exchange(value_, -1); }

 private:
  int value_;
};

bool MeansNotFound(std::error_code code) {
  return code == std::errc::no_such_file_or_directory || code == std::errc::not_a_directory;
}

void ReadPieces(const Descriptor& file, const fs::path& path, const std::function<void(ByteView)>& receive) {
  if (!file) throw IoError("open", path, LastError());
  const auto piece = std::make_unique_for_overwrite<std::uint8_t[]>(kPieceSize);
  while (const ssize_t count = Uninterrupted([&] { return read(file.Get(), piece.get(), kPieceSize); })) {
    if (count < 0) throw IoError("read", path, LastError());
    receive({piece.get(), static_cast<std::size_t>(count)});
  }
}

template <class Buffer>
Buffer ReadAll(const Descriptor& file, const fs::path& path) {
  Buffer content;
  if (struct stat status{}; file && fstat(file.Get(), &status) == 0 && S_ISREG(status.st_mode)) {
    content.reserve(static_cast<std::size_t>(status.st_size));
  }
  ReadPieces(file, path, [&](ByteView piece) {
    const auto* first = reinterpret_cast<const Buffer::value_type*>(piece.data());
    content.insert(content.end(), first, first + piece.size());
  });
  return content;
}

/// The access and modification times that set the latter alone.
std::array<timespec, 2> FileTimes(DateTime utc) {
  const TimeSpan::Duration sinceEpoch = (utc - DateTime::UnixEpoch()).ToDuration();
  const auto seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
  const std::chrono::nanoseconds rest = sinceEpoch - seconds;
  return {timespec{.tv_nsec = UTIME_OMIT}, timespec{.tv_sec = seconds.count(), .tv_nsec = rest.count()}};
}

/// False, with `errno` set, if not all could be written.
bool WriteAll(int descriptor, ByteView bytes) {
  while (!bytes.empty()) {
    const ssize_t count = Uninterrupted([&] { return write(descriptor, bytes.data(), bytes.size()); });
    if (count < 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(count));
  }
  return true;
}

fs::path FolderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : "."; }

/// Makes a change of the folder's entries survive a power cut.
void SyncFolder(const fs::path& path) {
  const Descriptor folder(path, O_RDONLY | O_DIRECTORY);
  // Some file systems cannot sync a folder at all, and say so with EINVAL.
  if (!folder || (Uninterrupted([&] { return fsync(folder.Get()); }) != 0 && errno != EINVAL)) {
    throw IoError("sync", path, LastError());
  }
}

fs::path DraftName(const fs::path& target, int number) {
  const std::string stem = target.filename().native().substr(0, kLongestDraftStem);
  return FolderOf(target) / ("." + stem + "." + std::to_string(number) + ".draft");
}

// A writer holds its draft's lock for as long as the draft bears that name, and the system frees the lock when the
// writer dies. So a draft that can be locked is abandoned.
bool TryLock(const Descriptor& file) { return flock(file.Get(), LOCK_EX | LOCK_NB) == 0; }

/// Between opening and locking, another writer may have renamed or removed the file.
bool IsStillNamed(const Descriptor& file, const fs::path& path) {
  struct stat opened{};
  struct stat named{};
  return fstat(file.Get(), &opened) == 0 && lstat(path.c_str(), &named) == 0 && opened.st_ino == named.st_ino;
}

void RemoveIfAbandoned(const fs::path& draft) {
  const Descriptor file(draft, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
  if (file && TryLock(file) && IsStillNamed(file, draft)) unlink(draft.c_str());
}

/// The descriptor of a new, locked draft; -1 if another writer has that name.
int TryCreateDraft(const fs::path& draft, const fs::path& target, FileAccess access) {
  RemoveIfAbandoned(draft);
  Descriptor file(draft, O_WRONLY | O_CREAT | O_EXCL, access == FileAccess::OwnerOnly ? 0600 : 0666);
  if (!file && errno == EEXIST) return -1;
  if (!file) throw IoError("create", target, LastError());
  // On a file system without locks nobody can take the draft for abandoned either.
  const bool taken = !TryLock(file) && errno == EWOULDBLOCK;
  return !taken && IsStillNamed(file, draft) ? file.Release() : -1;
}

/// The open files of the folder locks that this process holds. A child forked meanwhile shares them, and the lock with
/// them, which would outlast its holder for as long as the child lives; so the child closes them before it runs on. The
/// parent's lock holds meanwhile, since it lasts while any descriptor of the open file does, and ends when the holder
/// closes the last.
class HeldLocks {
 public:
  /// Locks the file and keeps it as a hold; throws as `FolderLock` does. No fork comes between the opening and the
  /// keeping, which would leave the child the file.
  static std::uint64_t Take(const fs::path& folder, const fs::path& path) {
    HeldLocks& held = Instance();
    const std::scoped_lock guard(held.mutex_);
    // Not followed: a link in its place could lead anywhere. Nor held up by a pipe that someone put there.
    Descriptor locked(path, O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (!locked) throw IoError("open", path, LastError());
    if (!TryLock(locked)) {
      if (errno == EWOULDBLOCK) throw FolderInUseError(folder);
      throw IoError("lock", path, LastError());
    }
    const std::uint64_t hold = ++held.lastHold_;
    held.files_.emplace_back(hold, locked.Get());
    locked.Release();
    return hold;
  }

  /// Closing the last descriptor of the open file frees its lock. A hold that a child inherited is gone already.
  static void Release(std::uint64_t hold) noexcept {
    HeldLocks& held = Instance();
    const std::scoped_lock guard(held.mutex_);
    const auto file = std::ranges::find(held.files_, hold, &std::pair<std::uint64_t, int>::first);
    if (file == held.files_.end()) return;
    close(file->second);
    held.files_.erase(file);
  }

 private:
  HeldLocks() {
    // It fails only for want of memory.
    if (pthread_atfork(&BeforeFork, &AfterForkInParent, &AfterForkInChild) != 0) throw std::bad_alloc();
  }

  // Never destroyed, since a thread may fork while the program ends.
  static HeldLocks& Instance() {
    static HeldLocks* const held = new HeldLocks();
    return *held;
  }

  // The thread that forks holds the list from before the fork to after it, so the child finds it whole, and has no
  // other thread that could hold it.
  static void BeforeFork() { Instance().mutex_.lock(); }
  static void AfterForkInParent() { Instance().mutex_.unlock(); }
  static void AfterForkInChild() {
    HeldLocks& held = Instance();
    for (const auto& [hold, descriptor] : held.files_) close(descriptor);
    held.files_.clear();
    held.mutex_.unlock();
  }

  std::mutex mutex_;
  std::uint64_t lastHold_ = 0;
  /// Each hold with its descriptor; a few at most.
  std::vector<std::pair<std::uint64_t, int>> files_;
};

}  // namespace

IoError::IoError(std::string_view action, fs::path path, std::error_code code)
    : Error("Could not " + std::string(action) + " '" + path.string() + "': " + code.message()),
      path_(std::move(path)),
      code_(code) {}

bool IoError::IsNotFound() const { return MeansNotFound(code_); }

Bytes ReadFile(const fs::path& path) { return ReadAll<Bytes>(Descriptor(path, O_RDONLY), path); }

std::string ReadTextFile(const fs::path& path) { return ReadAll<std::string>(Descriptor(path, O_RDONLY), path); }

bool IsFile(const fs::path& path) {
  std::error_code unreadable;
  return fs::is_regular_file(path, unreadable);
}

bool IsPlainFile(const fs::path& path) {
  std::error_code unreadable;
  return fs::is_regular_file(fs::symlink_status(path, unreadable));
}

std::optional<std::string> ReadTextFileIfExists(const fs::path& path) {
  const Descriptor file(path, O_RDONLY);
  if (!file && MeansNotFound(LastError())) return std::nullopt;
  return ReadAll<std::string>(file, path);
}

void ReadFileInPieces(const fs::path& path, const std::function<void(ByteView)>& receive) {
  ReadPieces(Descriptor(path, O_RDONLY), path, receive);
}

std::optional<DateTime> LastWriteTimeUtc(const fs::path& path) {
  struct stat status{};
  if (stat(path.c_str(), &status) != 0) {
    if (MeansNotFound(LastError())) return std::nullopt;
    throw IoError("read the time of", path, LastError());
  }
  return DateTime::UnixEpoch() + TimeSpan::FromSeconds(status.st_mtim.tv_sec) +
         TimeSpan(std::chrono::nanoseconds(status.st_mtim.tv_nsec));
}

void SetLastWriteTimeUtc(const fs::path& path, DateTime utc) {
  if (utimensat(AT_FDCWD, path.c_str(), FileTimes(utc).data(), 0) != 0) {
    throw IoError("set the time of", path, LastError());
  }
}

void RemoveAbandonedDrafts(const fs::path& path) {
  const std::string prefix = "." + path.filename().native().substr(0, kLongestDraftStem) + ".";
  std::error_code unreadable;
  for (const auto& entry : fs::directory_iterator(FolderOf(path), unreadable)) {
    const std::string name = entry.path().filename().native();
    if (!name.starts_with(prefix) || !name.ends_with(".draft")) continue;
    const std::string_view number = std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - 6);
    if (!number.empty() && std::ranges::all_of(number, [](char c) { return c >= '0' && c <= '9'; })) {
      RemoveIfAbandoned(entry.path());
    }
  }
}

std::filesystem::path SetAside(const std::filesystem::path& path) {
  const std::string first = path.string() + ".damaged";
  std::filesystem::path aside = first;
  std::error_code code;
  // Any name that is in use is passed over, also by a link that leads nowhere or round in a circle.
  for (int number = 2;; ++number) {
    const std::filesystem::file_type type = std::filesystem::symlink_status(aside, code).type();
    if (type == std::filesystem::file_type::not_found) break;
    if (type == std::filesystem::file_type::none) throw IoError("set aside", path, code);
    aside = first + '-' + std::to_string(number);
  }
  std::filesystem::rename(path, aside, code);
  if (code) throw IoError("set aside", path, code);
  return aside;
}

InputFile::InputFile(fs::path path) : path_(std::move(path)) {
  Descriptor file(path_, O_RDONLY);
  struct stat status{};
  if (!file || fstat(file.Get(), &status) != 0) throw IoError("open", path_, LastError());
  size_ = static_cast<std::uint64_t>(status.st_size);
  descriptor_ = file.Release();
}

InputFile::~InputFile() { close(descriptor_); }

Bytes InputFile::Read(std::uint64_t offset, std::size_t count) const {
  Bytes content(count);
  for (std::size_t done = 0; done < count;) {
    const ssize_t got = Uninterrupted(
        [&] { return pread(descriptor_, content.data() + done, count - done, static_cast<off_t>(offset + done)); });
    if (got <= 0) throw IoError("read", path_, got < 0 ? LastError() : std::make_error_code(std::errc::io_error));
    done += static_cast<std::size_t>(got);
  }
  return content;
}

void AppendToFile(const fs::path& path, std::string_view content) {
  // Without a reader a pipe would hold the writer up for ever; to a file the flag means nothing.
  const Descriptor file(path, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK, 0666);
  if (!file || !WriteAll(file.Get(), AsBytes(content))) throw IoError("append to", path, LastError());
}

void ReplaceFile(const fs::path& path, ByteView content, FileAccess access) {
  AtomicFile file(path, access);
  file.Write(content);
  file.Commit();
}

void ReplaceFile(const fs::path& path, std::string_view content, FileAccess access) {
  ReplaceFile(path, AsBytes(content), access);
}

void OverwriteFile(const fs::path& path, std::string_view content) {
  const Descriptor file(path, O_WRONLY | O_NOFOLLOW);
  struct stat status{};
  if (!file || fstat(file.Get(), &status) != 0) throw IoError("open", path, LastError());
  if (static_cast<std::uint64_t>(status.st_size) != content.size()) {
    throw IoError("overwrite", path, std::make_error_code(std::errc::invalid_argument));
  }
  for (std::size_t done = 0; done < content.size();) {
    const ssize_t count = Uninterrupted(
        [&] { return pwrite(file.Get(), content.data() + done, content.size() - done, static_cast<off_t>(done)); });
    if (count < 0) throw IoError("overwrite", path, LastError());
    done += static_cast<std::size_t>(count);
  }
  if (Uninterrupted([&] { return fsync(file.Get()); }) != 0) throw IoError("sync", path, LastError());
}

AtomicFile::AtomicFile(fs::path target, FileAccess access) : target_(std::move(target)) {
  std::error_code error;
  fs::create_directories(FolderOf(target_), error);
  if (error) throw IoError("create the folder of", target_, error);

  for (int number = 0; descriptor_ < 0; ++number) {
    draft_ = DraftName(target_, number);
    descriptor_ = TryCreateDraft(draft_, target_, access);
  }
}

AtomicFile::AtomicFile(AtomicFile&& other) noexcept
    : target_(std::move(other.target_)),
      draft_(std::move(other.draft_)),
      lastWriteTime_(other.lastWriteTime_),
      descriptor_(std::exchange(other.descriptor_, -1)) {}

AtomicFile::~AtomicFile() { Discard(); }

void AtomicFile::Write(ByteView bytes) {
  RequireOpen();
  if (!WriteAll(descriptor_, bytes)) Fail("write");
}

void AtomicFile::Commit() {
  RequireOpen();
  if (lastWriteTime_ && futimens(descriptor_, FileTimes(*lastWriteTime_).data()) != 0) Fail("set the time of");
  if (Uninterrupted([&] { return fsync(descriptor_); }) != 0) Fail("sync");
  if (rename(draft_.c_str(), target_.c_str()) != 0) Fail("replace");
  close(std::exchange(descriptor_, -1));
  SyncFolder(FolderOf(target_));
}

void AtomicFile::RequireOpen() const {
  if (descriptor_ < 0) throw InvalidOperationError("The replacement of '" + target_.string() + "' is over.");
}

void AtomicFile::Discard() noexcept {
  if (descriptor_ < 0) return;
  unlink(draft_.c_str());
  close(std::exchange(descriptor_, -1));
}

void AtomicFile::Fail(std::string_view action) {
  const std::error_code error = LastError();
  Discard();
  throw IoError(action, target_, error);
}

FolderInUseError::FolderInUseError(fs::path folder)
    : Error("Another instance uses the folder '" + folder.string() + "'; it must end before this one starts."),
      folder_(std::move(folder)) {}

FolderLock::FolderLock(fs::path folder, std::string_view file) : folder_(std::move(folder)) {
  std::error_code error;
  fs::create_directories(folder_, error);
  if (error) throw IoError("create the folder", folder_, error);
  hold_ = HeldLocks::Take(folder_, folder_ / file);
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : folder_(std::move(other.folder_)), hold_(std::exchange(other.hold_, 0)) {}

FolderLock::~FolderLock() {
  if (hold_ != 0) HeldLocks::Release(hold_);
}

}  // namespace Orvalis::io
