#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "orvalis/base/api.h"

namespace brinnet {

/// A key and its share. In a finished table the share is cumulative: it rises along the table to 1.
template <class T>
struct ORVALIS_API KeyProb {
  KeyProb(T k, float v) : key(std::move(k)), prob(v) {}

  T key;
  float prob;

  using List = std::vector<std::shared_ptr<KeyProb>>;

  /// Turns weights into cumulative shares, in the entries themselves. All weights 0 give shares that are no numbers.
  static List& ToAdditive(List& probList) {
    float total = 0;
    for (const auto& entry : probList) entry->prob = total = total + entry->prob;
    for (const auto& entry : probList) entry->prob = entry->prob / total;
    return probList;
  }

  /// The key of the first entry whose share reaches `val`; `T()` if none does.
  static T FetchKeyByProb(const List& table, float val) {
    for (const auto& entry : table) {
      if (entry->prob >= val) return entry->key;
    }
    return T();
  }
};

/// Picks keys by weight for numbers from 0 to 1. Weights are taken in the order given, and not checked.
template <class T>
class ORVALIS_API ProbTable {
 public:
  explicit ProbTable(const std::vector<std::pair<T, float>>& weightTable) {
    float total = 0;
    for (const auto& [key, weight] : weightTable) {
      total = total + weight;
      probTable.push_back(std::make_shared<KeyProb<T>>(key, total));
    }
    for (const auto& entry : probTable) entry->prob = entry->prob / total;
  }

  T GetByProb(float val) const { return KeyProb<T>::FetchKeyByProb(probTable, val); }

 private:
  typename KeyProb<T>::List probTable;
};

}  // namespace brinnet
