#include "orvalis/platform/device/preferences.h"

#include <fmt/core.h>

#include <atomic>
#include <mutex>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/io/file.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/platform/device/internal/preference_file.h"
#include "orvalis/platform/scene/engine.h"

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
    if (!store.damaged_.empty() && !store.damageReported_.exchange(true)) {
      console::Error(
          fmt::format("The preferences were damaged, and have been set aside as {}", store.damaged_.string()));
    }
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
    std::unique_lock lock(mutex_);
    const std::uint64_t revision = revision_;
    if (revision == savedRevision_) return;
    const std::string content = internal::Encode(entries_);
    lock.unlock();  // Nobody else waits for the disk.

    io::ReplaceFile(path_, content, io::FileAccess::OwnerOnly);
    savedRevision_ = revision;
  }

 private:
  void Load() {
    const auto content = io::ReadTextFileIfExists(path_);
    if (!content) return;
    if (auto entries = internal::Decode(*content)) {
      entries_ = std::move(*entries);
    } else {
      damaged_ = io::SetAside(path_);
    }
  }

  void OnPause(bool paused) {
    if (paused) Save();
  }

  const std::filesystem::path path_ = FilePath();
  EngineEvents& events_ = EngineEvents::Current();
  std::filesystem::path damaged_;
  std::atomic<bool> damageReported_ = false;

  mutable std::mutex mutex_;
  Entries entries_;
  std::uint64_t revision_ = 0;

  std::mutex saveMutex_;  // Keeps an older content from overtaking a newer one.
  std::uint64_t savedRevision_ = 0;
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
void DeleteAll() { Store::Current().DeleteAll(); }
void Save() { Store::Current().Save(); }

std::filesystem::path FilePath() { return device::PrivateFolder() / "preferences"; }

}  // namespace Orvalis::preferences
