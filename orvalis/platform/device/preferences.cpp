#include "orvalis/platform/device/preferences.h"

#include <fmt/core.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/io/file.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/platform/device/engine_events.h"
#include "orvalis/platform/device/internal/preference_file.h"
#include "orvalis/platform/device/protected_storage.h"

namespace Orvalis::preferences {
namespace {

using internal::Entries;
using internal::Value;

class Store {
 public:
  Store() {
    Load();
    events_.PauseChanged += {this, &Store::OnPause};
    events_.Quitting += {this, &Store::Save};
  }

  ~Store() {
    events_.PauseChanged -= {this, &Store::OnPause};
    events_.Quitting -= {this, &Store::Save};
    try {
      Save();
    } catch (const std::exception& error) {
      console::Exception(error);
    }
  }

  static Store& Current() {
    Store& store = Runtime::Current().Slot<Store>();
    // Not from the constructor, since a console handler may use the preferences.
    if (!store.damage_.empty() && !store.damageReported_.exchange(true)) console::Error(store.damage_);
    return store;
  }

  bool Has(std::string_view key) const {
    const std::scoped_lock lock(mutex_);
    return entries_.contains(key);
  }

  template <class T>
  T Get(std::string_view key, const auto& fallback) const {
    const std::scoped_lock lock(mutex_);
    const auto entry = entries_.find(key);
    const T* value = entry == entries_.end() ? nullptr : std::get_if<T>(&entry->second);
    return value ? *value : T(fallback);
  }

  void Set(std::string_view key, Value value) {
    const std::scoped_lock lock(mutex_);
    if (const auto entry = entries_.find(key); entry != entries_.end() && entry->second == value) return;
    entries_.insert_or_assign(std::string(key), std::move(value));
    ++revision_;
  }

  void Delete(std::string_view key) {
    const std::scoped_lock lock(mutex_);
    revision_ += entries_.erase(std::string(key));
  }

  void DeleteAll() {
    const std::scoped_lock lock(mutex_);
    entries_.clear();
    ++revision_;
  }

  void Save() {
    const std::scoped_lock saving(saveMutex_);
    SaveLocked();
  }

  void Forget(std::string_view key) {
    Delete(key);
    const std::scoped_lock saving(saveMutex_);
    try {
      SaveLocked();
    } catch (const io::IoError& failure) {
      StrikeOut(key);
      console::Error(fmt::format(
          "The preferences could not be saved, and the changes wait for the next save; the value forgotten has been "
          "struck from the disk all the same: {}",
          Describe(failure)));
    }
  }

 private:
  struct FileState {
    bool Present = false;
    /// None if the file is missing or damaged.
    std::optional<Entries> Values;
  };

  /// Under `saveMutex_`.
  void SaveLocked() {
    std::unique_lock lock(mutex_);
    const std::uint64_t revision = revision_;
    if (revision == savedRevision_) return;
    Entries values = entries_;
    lock.unlock();  // Nobody else waits for the disk.

    // The copy is in place before the file changes: a kill at any moment leaves the file with the old values or the
    // new, and the copy with those before.
    if (lastGood_) {
      io::ReplaceFile(copyPath_, internal::Encode(CopyOf(*lastGood_, values)), io::FileAccess::OwnerOnly);
    }
    io::ReplaceFile(path_, internal::Encode(values), io::FileAccess::OwnerOnly);
    lastGood_ = std::move(values);
    savedRevision_ = revision;
  }

  /// Takes the value out of the file and its copy in place, which needs no new block where a save would. The copy goes
  /// first, so that a power cut that tears the file falls back on a copy without the value. Under `saveMutex_`.
  void StrikeOut(std::string_view key) {
    StrikeOut(copyPath_, key);
    StrikeOut(path_, key);
    if (lastGood_) Erase(*lastGood_, key);
  }

  // A damaged file is never read, so it cannot bring the value back.
  static void StrikeOut(const std::filesystem::path& path, std::string_view key) {
    const auto content = io::ReadTextFileIfExists(path);
    std::optional<Entries> values = content ? internal::Decode(*content) : std::nullopt;
    if (!values || !Erase(*values, key)) return;
    // Leaving an entry out only ever shortens the encoding.
    io::OverwriteFile(path, *internal::Encode(*values, content->size()));
  }

  static bool Erase(Entries& entries, std::string_view key) {
    const auto entry = entries.find(key);
    if (entry == entries.end()) return false;
    entries.erase(entry);
    return true;
  }

  static FileState Read(const std::filesystem::path& path) {
    const auto content = io::ReadTextFileIfExists(path);
    return {content.has_value(), content ? internal::Decode(*content) : std::nullopt};
  }

  // The file is missing only where a start found it damaged and ended before its first save, or where someone else
  // removed it; the copy then holds the last values that were known to be good either way.
  void Load() {
    FileState file = Read(path_);
    if (file.Values) return Start(std::move(*file.Values));
    // Both are read before either is moved, so that a disk that fails leaves them for the next call.
    FileState copy = Read(copyPath_);
    if (!file.Present && !copy.Present) return;

    damage_ = file.Present ? fmt::format("The preferences were damaged, and have been set aside as {}",
                                         io::SetAside(path_).string())
                           : "The preferences were missing";
    if (copy.Values) {
      damage_ += fmt::format("; those of the save before were read from {}", copyPath_.string());
      Start(std::move(*copy.Values));
    } else if (copy.Present) {
      damage_ += fmt::format("; their previous copy was damaged{}, and has been set aside as {}",
                             file.Present ? " too" : "", io::SetAside(copyPath_).string());
    }
  }

  void Start(Entries entries) {
    entries_ = entries;
    lastGood_ = std::move(entries);
  }

  /// The values of the save before, but for those deleted since, so that damage cannot bring back a session that was
  /// signed out, and those sealed since, so that a secret that an older build left in the clear leaves the disk as soon
  /// as it is sealed.
  static Entries CopyOf(const Entries& before, const Entries& now) {
    Entries copy;
    for (const auto& [key, value] : before) {
      const auto current = now.find(key);
      if (current == now.end()) continue;
      copy.emplace(key, IsSealed(current->second) && !IsSealed(value) ? current->second : value);
    }
    return copy;
  }

  static bool IsSealed(const Value& value) {
    const auto* text = std::get_if<std::string>(&value);
    return text && protected_storage::IsSealed(*text);
  }

  void OnPause(bool paused) {
    if (paused) Save();
  }

  const std::filesystem::path path_ = FilePath();
  const std::filesystem::path copyPath_ = std::filesystem::path(path_) += ".previous";
  EngineEvents& events_ = EngineEvents::Current();
  std::string damage_;
  std::atomic<bool> damageReported_ = false;

  mutable std::mutex mutex_;
  Entries entries_;
  std::uint64_t revision_ = 0;

  std::mutex saveMutex_;  // Keeps an older content from overtaking a newer one.
  std::uint64_t savedRevision_ = 0;
  /// The values of the last good save on the disk, which the next one keeps in the copy.
  std::optional<Entries> lastGood_;
};

}  // namespace

bool Has(std::string_view key) { return Store::Current().Has(key); }

std::int32_t GetInt(std::string_view key, std::int32_t fallback) {
  return Store::Current().Get<std::int32_t>(key, fallback);
}

float GetFloat(std::string_view key, float fallback) { return Store::Current().Get<float>(key, fallback); }

std::string GetString(std::string_view key, std::string_view fallback) {
  return Store::Current().Get<std::string>(key, fallback);
}

void SetInt(std::string_view key, std::int32_t value) { Store::Current().Set(key, value); }
void SetFloat(std::string_view key, float value) { Store::Current().Set(key, value); }
void SetString(std::string_view key, std::string_view value) { Store::Current().Set(key, std::string(value)); }

void Delete(std::string_view key) { Store::Current().Delete(key); }
void Forget(std::string_view key) { Store::Current().Forget(key); }
void DeleteAll() { Store::Current().DeleteAll(); }
void Save() { Store::Current().Save(); }

std::filesystem::path FilePath() { return device::PrivateFolder() / "preferences"; }

}  // namespace Orvalis::preferences
