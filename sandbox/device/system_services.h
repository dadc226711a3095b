#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "orvalis/base/time/date_time.h"
#include "sandbox/native/native_side.h"

namespace Orvalis::sandbox {

/// What `SystemServices` answer.
struct SystemFacts {
  std::string PlatformId = "9c1e4b7a52d06f38";
  std::string Country = "US";
  /// The app's private files folder, which the activity names; none is scripted while it is empty.
  std::filesystem::path FilesFolder;
  std::set<std::string> GrantedPermissions;
  /// Without it the store's agent class is missing.
  bool IsStoreBuild = false;
  bool HasStoreServices = true;
  bool HasStoreGames = false;
};

/// The native side of the bridge's device utilities: id, locale, permissions, the store's checks, the UI thread and the
/// date picker. Safe from any thread. A script that is defined later takes precedence.
class SystemServices {
 public:
  /// The services live as long as `side`.
  static SystemServices& Install(NativeSide& side, SystemFacts facts = {});

  /// The day at which the newest picker on the screen was opened; none if no picker shows.
  std::optional<DateTime> ShownDate() const;

  /// The player confirms a day in that picker, which closes. Throws `native::Failure` if none shows.
  void PickDate(DateTime date);

 private:
  struct Picker {
    NativeObject* Dialog;
    NativeObject* Listener;
    DateTime OpenedAt;
  };

  explicit SystemServices(NativeSide& side) : side_(side) {}

  NativeObject* NewPicker(NativeObject* listener, DateTime openedAt);
  Picker ClosePicker();

  NativeSide& side_;

  mutable std::mutex mutex_;  // Guards what follows.
  std::vector<Picker> shown_;
};

}  // namespace Orvalis::sandbox
