#pragma once

#include <functional>
#include <string>

#include "orvalis/platform/scene/component.h"

namespace Orvalis::sandbox {

/// The host's own privacy window, which the activity's "callShowPrivacy" opens: the title and agreements of the
/// consent record, and two buttons that close it. Main thread only.
class PrivacyScreen final : public Component {
 public:
  // Its nodes, for a `Player`.
  static constexpr const char* kTitle = "PrivacyScreen/Card/Title";
  static constexpr const char* kAgreements = "PrivacyScreen/Card/Agreements";
  static constexpr const char* kAgree = "PrivacyScreen/Card/Buttons/Agree";
  static constexpr const char* kDisagree = "PrivacyScreen/Card/Buttons/Disagree";

  /// `record` is the JSON text that "callGetProtocolsJson" hands over; `disagreed` runs after the window has closed.
  static void Open(const std::string& record, std::function<void()> disagreed);

 private:
  std::function<void()> disagreed_;
};

}  // namespace Orvalis::sandbox
