#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "orvalis/base/api.h"

namespace Orvalis::options {

/// A button of the developer option panel.
struct ORVALIS_API Option {
  std::string Category;
  std::string Label;
  /// Orders the buttons of a category: those with a key first, by key, then the others.
  std::optional<std::int32_t> SortKey;
  std::function<void()> Press;
};

/// The developer options that a host lists. Main thread only.
class ORVALIS_API OptionPanel {
 public:
  static OptionPanel& Current();

  void Add(Option option) { options_.push_back(std::move(option)); }
  void Clear() { options_.clear(); }

  /// By category in bytewise order, then within each as `Option::SortKey` says, else in the order of adding.
  std::vector<const Option*> Listed() const;

  /// The categories in the order of `Listed`.
  std::vector<std::string> Categories() const;

  /// Presses the first listed button with that category and label; false when there is none.
  bool Press(std::string_view category, std::string_view label) const;

 private:
  std::vector<Option> options_;
};

}  // namespace Orvalis::options
