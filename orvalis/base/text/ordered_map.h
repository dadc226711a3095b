#pragma once

#include <initializer_list>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "orvalis/base/api.h"
#include "orvalis/base/error.h"

namespace Orvalis {

/// A map that iterates in the order of insertion, with the interface of the standard maps and constant-time look-up.
/// References and iterators stay valid until their own entry is erased. `V` may be incomplete where a member is
/// declared.
template <class K, class V>
class ORVALIS_API OrderedMap {
  static constexpr bool kHasTextKeys = std::is_same_v<K, std::string>;
  using KeyView = std::conditional_t<kHasTextKeys, std::string_view, const K&>;

 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<const K, V>;
  using size_type = std::size_t;
  using iterator = typename std::list<value_type>::iterator;
  using const_iterator = typename std::list<value_type>::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> entries) {
    for (const auto& [key, value] : entries) try_emplace(key, value);
  }
  OrderedMap(const OrderedMap& other) : entries_(other.entries_) { IndexIfLarge(); }
  OrderedMap(OrderedMap&&) noexcept = default;
  OrderedMap& operator=(OrderedMap other) noexcept {
    entries_.swap(other.entries_);
    index_.swap(other.index_);
    return *this;
  }

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  bool empty() const { return entries_.empty(); }
  size_type size() const { return entries_.size(); }

  iterator find(KeyView key) {
    if (index_) {
      const auto found = index_->find(key);
      return found == index_->end() ? end() : found->second;
    }
    auto entry = begin();
    while (entry != end() && !(entry->first == key)) ++entry;
    return entry;
  }
  const_iterator find(KeyView key) const { return const_cast<OrderedMap&>(*this).find(key); }
  bool contains(KeyView key) const { return find(key) != end(); }

  /// The key's value, or null.
  V* Find(KeyView key) {
    const auto entry = find(key);
    return entry == end() ? nullptr : &entry->second;
  }
  const V* Find(KeyView key) const { return const_cast<OrderedMap&>(*this).Find(key); }

  /// Throws `KeyNotFoundError`.
  V& at(KeyView key) {
    if (V* value = Find(key)) return *value;
    throw KeyNotFoundError("The given key was not present in the map.");
  }
  const V& at(KeyView key) const { return const_cast<OrderedMap&>(*this).at(key); }

  V& operator[](KeyView key) {
    V* value = Find(key);
    return value ? *value : Append(K(key))->second;
  }

  /// Leaves an existing entry as it is.
  template <class... Args>
  std::pair<iterator, bool> try_emplace(K key, Args&&... args) {
    if (const auto entry = find(key); entry != end()) return {entry, false};
    return {Append(std::move(key), std::forward<Args>(args)...), true};
  }

  /// An existing entry keeps its place.
  std::pair<iterator, bool> insert_or_assign(K key, V value) {
    const auto entry = find(key);
    if (entry == end()) return {Append(std::move(key), std::move(value)), true};
    entry->second = std::move(value);
    return {entry, false};
  }

  iterator erase(const_iterator entry) {
    if (index_) index_->erase(entry->first);
    return entries_.erase(entry);
  }
  size_type erase(KeyView key) {
    const auto entry = find(key);
    if (entry == end()) return 0;
    erase(entry);
    return 1;
  }
  void clear() {
    index_.reset();
    entries_.clear();
  }

  /// Order counts.
  friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries_ == b.entries_; }

 private:
  using Index = std::unordered_map<std::remove_cvref_t<KeyView>, iterator>;

  // Up to this size a walk is faster than a hash, and saves the index's allocations.
  static constexpr size_type kLargestUnindexed = 8;

  template <class... Args>
  iterator Append(K key, Args&&... args) {
    const auto entry = entries_.emplace(end(), std::piecewise_construct, std::forward_as_tuple(std::move(key)),
                                        std::forward_as_tuple(std::forward<Args>(args)...));
    if (index_) {
      index_->emplace(entry->first, entry);
    } else {
      IndexIfLarge();
    }
    return entry;
  }

  void IndexIfLarge() {
    if (size() <= kLargestUnindexed) return;
    auto index = std::make_unique<Index>(size());
    for (auto entry = begin(); entry != end(); ++entry) index->emplace(entry->first, entry);
    index_ = std::move(index);
  }

  std::list<value_type> entries_;
  std::unique_ptr<Index> index_;
};

}  // namespace Orvalis
