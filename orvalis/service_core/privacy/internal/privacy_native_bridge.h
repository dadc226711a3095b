#pragma once

#include <string>

#include "orvalis/platform/native/object.h"
#include "orvalis/platform/scene/component.h"

namespace Orvalis::Services::Core {

/// The host activity's side of the consent flow. It lives on the consent manager's object. Main thread only.
class PrivacyNativeBridge final : public Component {
 public:
  /// Null until the consent manager's object exists.
  static Handle<PrivacyNativeBridge> Instance();

  /// The agreements record as JSON text, from "callGetProtocolsJson". A failed call is logged and gives empty text.
  std::string GetPrivacyJson();

  /// The platform's own privacy window, through "callShowPrivacy". A failed call is logged.
  void ShowAndroidPrivacyWindow();

  /// Always empty.
  std::string GetLocaleIdentifier() const { return {}; }

 private:
  void OnWake() override;
  void OnDestroy() override;

  native::Object Activity();

  native::Object hostActivity_;
};

}  // namespace Orvalis::Services::Core
