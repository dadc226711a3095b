#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <ranges>
#include <type_traits>
#include <utility>

#include "orvalis/base/api.h"
#include "orvalis/base/error.h"

namespace brinnet {

/// Walks and combines sequences, lists and maps. Each walk returns what it walked, so that calls chain.
class ORVALIS_API IEnumerableExtension {
 public:
  /// `action` takes an element; or an index and an element for a list, which is then walked while the index is below
  /// its present size; or a key and a value for a map. An empty `std::function` throws `ArgumentError` at once.
  template <std::ranges::range Sequence, class Action>
  static Sequence& ForEach(Sequence& sequence, const Action& action) {
    RequireAction(action);
    using Element = std::ranges::range_reference_t<Sequence>;
    if constexpr (std::is_invocable_v<const Action&, Element>) {
      for (auto&& element : sequence) action(element);
    } else if constexpr (requires(int index) {
                           sequence.size();
                           sequence[index];
                         } && std::is_invocable_v<const Action&, int, Element>) {
      for (int index = 0; index < static_cast<int>(sequence.size()); ++index) action(index, sequence[index]);
    } else {
      for (auto&& [key, value] : sequence) action(key, value);
    }
    return sequence;
  }

  /// From the last element to the first. `action` takes an element, or an element and its index.
  template <class List, class Action>
  static List& ForEachReverse(List& list, const Action& action) {
    RequireAction(action);
    for (int index = static_cast<int>(list.size()) - 1; index >= 0; --index) {
      if constexpr (std::is_invocable_v<const Action&, decltype(list[index]), int>) {
        action(list[index], index);
      } else {
        action(list[index]);
      }
    }
    return list;
  }

  /// Copies `from[i]` over `to[i]` from `begin` up to `end` included, or to the end for -1, within both lists.
  template <class From, class To>
  static void CopyTo(const From& from, To& to, int begin, int end) {
    const int shorter = static_cast<int>(std::min(from.size(), to.size()));
    const int last = end < 0 ? shorter - 1 : std::min(end, shorter - 1);
    for (int index = std::max(begin, 0); index <= last; ++index) to[index] = from[index];
  }

  /// The element, or a default one past the end. Throws `ArgumentOutOfRangeError` for a negative index.
  template <class List>
  static auto TryGet(const List& list, int index) {
    using Element = std::remove_cvref_t<decltype(list[0])>;
    if (index < 0) throw Orvalis::ArgumentOutOfRangeError("An index cannot be negative.");
    return static_cast<std::size_t>(index) < list.size() ? list[index] : Element();
  }

  /// The map itself when given nothing to merge.
  template <class Map>
  static Map& Merge(Map& dictionary) {
    return dictionary;
  }
  /// A new map of all entries, the first map's first. Throws `ArgumentError` for a key with two values.
  template <class Map, class... More>
    requires(sizeof...(More) > 0 && (std::same_as<Map, More> && ...))
  static Map Merge(const Map& dictionary, const More&... dictionaries) {
    Map merged = Union(Map(), dictionary);
    ((merged = Union(std::move(merged), dictionaries)), ...);
    return merged;
  }

  /// Adds the entries of `addInDict`; one whose key is there replaces the value only if `isOverride`.
  template <class Map>
  static Map& AddRange(Map& dictionary, const Map& addInDict, bool isOverride) {
    for (const auto& [key, value] : addInDict) {
      if (auto found = dictionary.find(key); found == dictionary.end()) {
        dictionary.try_emplace(key, value);
      } else if (isOverride) {
        found->second = value;
      }
    }
    return dictionary;
  }

 private:
  template <class Action>
  static void RequireAction(const Action& action) {
    if constexpr (std::is_constructible_v<bool, const Action&>) {
      if (!action) throw Orvalis::ArgumentError("The action is missing.");
    }
  }

  template <class Map>
  static Map Union(Map merged, const Map& next) {
    for (const auto& [key, value] : next) {
      const auto found = merged.find(key);
      if (found == merged.end()) {
        merged.try_emplace(key, value);
      } else if (!(found->second == value)) {
        throw Orvalis::ArgumentError("An item with the same key has already been added.");
      }
    }
    return merged;
  }
};

}  // namespace brinnet
