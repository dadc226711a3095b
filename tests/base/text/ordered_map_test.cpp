/*
 * Checks that OrderedMap keeps insertion order, stable references and correct lookups through
 * growth, erasure, copying and assignment from its own content.
 */
#include "orvalis/base/text/ordered_map.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <random>
#include <vector>

namespace Orvalis {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::Pair;

TEST(OrderedMap, BehavesLikeAListOfPairsWhileItGrowsShrinksAndIsCopied) {
  OrderedMap<std::string, int> map;
  std::vector<std::pair<std::string, int>> model;
  // The fixed seed repeats the same steps on every run; only 20 keys exist, so hits, misses and
  // reinsertions all occur often.
  std::mt19937 random(1);
  for (int step = 0; step < 1000; ++step) {
    const std::string key = std::to_string(random() % 20);
    const auto known = std::ranges::find(model, key, [](const auto& entry) { return entry.first; });
    ASSERT_EQ(map.contains(key), known != model.end());

    if (random() % 3 == 0) {
      // The comparison comes first because erasing from the model invalidates known.
      ASSERT_EQ(map.erase(key), known != model.end() ? 1u : 0u);
      if (known != model.end()) model.erase(known);
    } else {
      map.insert_or_assign(key, step);
      (known != model.end() ? *known : model.emplace_back(key, 0)).second = step;
    }
    // Later steps work on the copy, so lookups still tied to the old map would show up.
    if (step % 50 == 0) map = OrderedMap(map);
    ASSERT_THAT((std::vector<std::pair<std::string, int>>(map.begin(), map.end())), ElementsAreArray(model));
  }
}

TEST(OrderedMap, KeepsReferencesValidAndTheFirstValueOfAKey) {
  OrderedMap<int, std::unique_ptr<int>> map;
  const auto& first = map[-1] = std::make_unique<int>(7);
  // Starting at -1 makes the first try_emplace meet an existing key, which must keep its 7.
  for (int key = -1; key < 100; ++key) map.try_emplace(key, std::make_unique<int>(key));

  EXPECT_EQ(&first, map.Find(-1));
  EXPECT_EQ(*first, 7);
  EXPECT_THROW(map.at(100), KeyNotFoundError);
}

TEST(OrderedMap, CanHoldATreeAndBeAssignedFromItsOwnBranch) {
  struct Node {
    OrderedMap<std::string, Node> Children;
  } root;
  root.Children["branch"].Children["leaf"];

  // The source sits inside the target and must outlive the clearing of the old entries.
  root.Children = root.Children["branch"].Children;

  EXPECT_THAT(root.Children, ElementsAre(Pair("leaf", testing::_)));
}

}  // namespace
}  // namespace Orvalis
