#pragma once

#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"
#include "orvalis/base/text/ordered_map.h"

namespace CoreKit::Config {

namespace json = Orvalis::json;

/// What the bridge remembers between runs, in the enciphered file "host_state" of the internal folder. A failed write
/// throws `io::IoError`.
struct ORVALIS_API HostStates {
  bool NeedAgreePrivatePolicy = false;
  bool HasAgreePrivatePolicy = false;
  Orvalis::OrderedMap<std::string, std::string> States;

  /// Reads the file anew. A missing or unreadable one is replaced by a fresh record at once.
  static HostStates GetStates();

  void SaveStates() const;

  /// Empties `States` and saves.
  void ClearStates();

  static constexpr auto kFields = std::tuple{json::Field("NeedAgreePrivatePolicy", &HostStates::NeedAgreePrivatePolicy),
                                             json::Field("HasAgreePrivatePolicy", &HostStates::HasAgreePrivatePolicy),
                                             json::Field("States", &HostStates::States)};
};

}  // namespace CoreKit::Config
