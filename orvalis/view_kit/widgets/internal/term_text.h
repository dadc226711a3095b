#pragma once

#include <string>

#include "orvalis/platform/scene/component.h"

namespace Orvalis::view_kit {

/// Keeps the text on its node on a term, in the player's language as it changes. Where the term store has no such
/// text, the node keeps what its template wrote. The kit's own terms, under "view_kit/", come from the resource
/// "Localization/ViewKit", which the first of these loads.
class TermText final : public Component {
 private:
  void OnWake() override;
  void OnEnable() override { Refresh(); }
  void Refresh();

  std::string key_;
  std::string fallback_;

 public:
  static constexpr auto kFields = std::tuple{json::Field("key", &TermText::key_)};
};

}  // namespace Orvalis::view_kit
