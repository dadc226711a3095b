#pragma once

#include <map>
#include <string>

#include "orvalis/platform/scene/component.h"
#include "orvalis/platform/ui/graphics/text.h"

namespace orchard {

/// Takes what the orchard's messenger says has landed in it, and tells what it holds and what that sells for.
class Basket final : public Orvalis::Component {
 public:
  /// Such as "12 apples, 3 pears and 1 golden apple: 28 coins".
  std::string Tally() const;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void Take(const std::string& fruit);

  Orvalis::Handle<Orvalis::ui::Text> label_;
  std::map<std::string, int> fruit_;
  int coins_ = 0;

 public:
  static constexpr auto kFields = std::tuple{Orvalis::json::Field("label", &Basket::label_)};
};

}  // namespace orchard
