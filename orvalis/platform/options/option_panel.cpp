/*
 * Keeps a runtime's developer options in the order they were added and answers every lookup
 * through one sorted view. `Listed` sorts afresh on each call, and `Categories` and `Press` both
 * walk its result, so headings, buttons and the choice among equal labels agree. The view points
 * into the panel's own storage, so it holds only until the next `Add` or `Clear`.
 */
#include "orvalis/platform/options/option_panel.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "orvalis/base/async/runtime.h"

namespace Orvalis::options {

OptionPanel& OptionPanel::Current() { return Runtime::Current().Slot<OptionPanel>(); }

std::vector<const Option*> OptionPanel::Listed() const {
  std::vector<std::tuple<const std::string*, bool, std::int32_t, std::size_t>> keys;
  for (std::size_t index = 0; index < options_.size(); ++index) {
    const Option& option = options_[index];
    // False sorts before true, so options with a key come first. The 0 stands in only among
    // options without one: keys 5, none and -1 list as -1, 5, none.
    keys.emplace_back(&option.Category, !option.SortKey, option.SortKey.value_or(0), index);
  }
  std::ranges::sort(keys, [](const auto& a, const auto& b) {
    const auto& [categoryA, unkeyedA, keyA, indexA] = a;
    const auto& [categoryB, unkeyedB, keyB, indexB] = b;
    // The category is compared as text, not by pointer. The index makes every tuple distinct, so
    // equal keys keep the order of adding.
    return std::tie(*categoryA, unkeyedA, keyA, indexA) < std::tie(*categoryB, unkeyedB, keyB, indexB);
  });
  std::vector<const Option*> listed;
  listed.reserve(keys.size());
  for (const auto& key : keys) listed.push_back(&options_[std::get<3>(key)]);
  return listed;
}

std::vector<std::string> OptionPanel::Categories() const {
  std::vector<std::string> categories;
  for (const Option* option : Listed()) {
    // Equal categories are neighbours in the list, so comparing with the last one is enough to
    // drop repeats.
    if (categories.empty() || categories.back() != option->Category) categories.push_back(option->Category);
  }
  return categories;
}

bool OptionPanel::Press(std::string_view category, std::string_view label) const {
  for (const Option* option : Listed()) {
    if (option->Category == category && option->Label == label) {
      // An option without a callback still counts as found.
      if (option->Press) option->Press();
      return true;
    }
  }
  return false;
}

}  // namespace Orvalis::options
