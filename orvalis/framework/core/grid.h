#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/error.h"
#include "orvalis/framework/core/errors.h"
#include "orvalis/platform/scene/geometry.h"

namespace brinnet {

using Orvalis::Vector2Int;

/// A cell and its eight neighbours, addressed 0 to 8 in the order of the fields. Up is y + 1.
template <class V>
struct ORVALIS_API Value3x3 {
  static constexpr int SIZE = 9;

  V TL{}, T{}, TR{}, L{}, C{}, R{}, BL{}, B{}, BR{};

  /// Throws `ArgumentOutOfRangeError` outside 0 to 8.
  V& operator[](int i) { return *Fields()[Check(i)]; }
  const V& operator[](int i) const { return const_cast<Value3x3&>(*this)[i]; }

 private:
  std::array<V*, SIZE> Fields() { return {&TL, &T, &TR, &L, &C, &R, &BL, &B, &BR}; }
  static int Check(int i) {
    if (i < 0 || i >= SIZE) throw Orvalis::ArgumentOutOfRangeError("A 3x3 sample has the indexes 0 to 8.");
    return i;
  }
};

/// A cell and its four edge neighbours, addressed 0 to 4 in the order of the fields.
template <class V>
struct ORVALIS_API ValueCross {
  static constexpr int SIZE = 5;

  V T{}, L{}, C{}, R{}, B{};

  /// Throws `ArgumentOutOfRangeError` outside 0 to 4.
  V& operator[](int i) {
    if (i < 0 || i >= SIZE) throw Orvalis::ArgumentOutOfRangeError("A cross sample has the indexes 0 to 4.");
    return *std::array<V*, SIZE>{&T, &L, &C, &R, &B}[i];
  }
  const V& operator[](int i) const { return const_cast<ValueCross&>(*this)[i]; }
};

/// A grid of cells from (0, 0) to (width - 1, height - 1). Not synchronised.
template <class V>
class ORVALIS_API IGrid2D {
 public:
  virtual ~IGrid2D() = default;

  bool IsInside(int x, int y) const { return x >= 0 && x < Width() && y >= 0 && y < Height(); }
  bool IsInside(Vector2Int i) const { return IsInside(i.x, i.y); }

  /// `defaultValue` outside the grid, and for a cell without a value.
  virtual V Get(int x, int y, V defaultValue) const = 0;
  V Get(Vector2Int i, V defaultValue) const { return Get(i.x, i.y, std::move(defaultValue)); }

  /// Without a test of the bounds of their own; what a miss throws depends on the grid.
  virtual V operator()(int x, int y) const = 0;
  virtual void Set(int x, int y, V value) = 0;
  V operator[](Vector2Int i) const { return (*this)(i.x, i.y); }
  void Set(Vector2Int i, V value) { Set(i.x, i.y, std::move(value)); }

  int Width() const { return Size().x; }
  int Height() const { return Size().y; }
  virtual Vector2Int Size() const = 0;

  /// Each cell that holds a value, row by row from y = 0 up.
  virtual void ForEachIndex(const std::function<void(Vector2Int)>& func) const = 0;

  /// Neighbours outside the grid, or without a value, give `empty`.
  Value3x3<V> Get3x3(Vector2Int p, V empty) const {
    Value3x3<V> sample;
    for (int i = 0; i < Value3x3<V>::SIZE; ++i) sample[i] = Get(p + kOffsets3x3[i], empty);
    return sample;
  }
  /// `filter` runs on each of the nine samples, in order.
  template <class U, class Filter>
  Value3x3<U> Get3x3(Vector2Int p, V empty, const Filter& filter) const {
    const Value3x3<V> sample = Get3x3(p, std::move(empty));
    Value3x3<U> filtered;
    for (int i = 0; i < Value3x3<V>::SIZE; ++i) filtered[i] = filter(sample[i]);
    return filtered;
  }
  ValueCross<V> GetCross(Vector2Int p, V empty) const {
    ValueCross<V> sample;
    for (int i = 0; i < ValueCross<V>::SIZE; ++i) sample[i] = Get(p + kOffsetsCross[i], empty);
    return sample;
  }

 private:
  static constexpr Vector2Int kOffsets3x3[] = {{-1, 1}, {0, 1},   {1, 1},  {-1, 0}, {0, 0},
                                               {1, 0},  {-1, -1}, {0, -1}, {1, -1}};
  static constexpr Vector2Int kOffsetsCross[] = {{0, 1}, {-1, 0}, {0, 0}, {1, 0}, {0, -1}};
};

/// A value in every cell, in one block, column by column.
template <class V>
class ORVALIS_API Grid2D final : public IGrid2D<V> {
 public:
  /// Every cell holds `V()`. Throws `ArgumentOutOfRangeError` for a negative size.
  Grid2D(int width, int height) : m_size{width, height}, m_grid(Cells(width, height)) {}
  /// Copies the values; what they point to is shared.
  Grid2D(const Grid2D& other) : m_size(other.m_size), m_grid(Cells(other.m_size.x, other.m_size.y)) {
    std::copy_n(other.m_grid.get(), Count(), m_grid.get());
  }
  Grid2D& operator=(const Grid2D&) = delete;

  using IGrid2D<V>::Get;
  using IGrid2D<V>::Set;
  using IGrid2D<V>::IsInside;
  using IGrid2D<V>::operator[];

  V Get(int x, int y, V defaultValue) const override { return IsInside(x, y) ? Cell(x, y) : defaultValue; }

  /// Throw `IndexOutOfRangeError` outside the grid.
  V operator()(int x, int y) const override { return Cell(x, y); }
  V& operator()(int x, int y) { return Cell(x, y); }
  void Set(int x, int y, V value) override { Cell(x, y) = std::move(value); }

  Vector2Int Size() const override { return {m_size.x, m_size.y}; }

  void ForEachIndex(const std::function<void(Vector2Int)>& func) const override {
    for (int y = 0; y < m_size.y; ++y) {
      for (int x = 0; x < m_size.x; ++x) func({x, y});
    }
  }

  /// Calls `func(offset, p + offset)` for each offset that stays inside, in order.
  void ForEachOffset(std::span<const Vector2Int> offsets, Vector2Int p,
                     const std::function<void(Vector2Int offset, Vector2Int position)>& func) const {
    for (const Vector2Int offset : offsets) {
      if (const Vector2Int position = p + offset; IsInside(position)) func(offset, position);
    }
  }

 private:
  // A `std::vector<bool>` would hand out no references.
  static std::unique_ptr<V[]> Cells(int width, int height) {
    if (width < 0 || height < 0) throw Orvalis::ArgumentOutOfRangeError("A grid cannot have a negative size.");
    return std::make_unique<V[]>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  }
  std::size_t Count() const { return static_cast<std::size_t>(m_size.x) * static_cast<std::size_t>(m_size.y); }

  // A sweep must cost no more than a compare and a well-predicted branch per cell, so the throw stays out of line, and
  // the block is read before the test: read only past it, the load could not be lifted out of the caller's loop. The
  // sizes are never negative, which lets one unsigned compare per axis stand for two.
  V& Cell(int x, int y) const {
    V* const cells = m_grid.get();
    if (static_cast<unsigned>(x) >= static_cast<unsigned>(m_size.x) ||
        static_cast<unsigned>(y) >= static_cast<unsigned>(m_size.y)) [[unlikely]] {
      OutOfRange();
    }
    return cells[static_cast<std::size_t>(x) * static_cast<std::size_t>(m_size.y) + static_cast<std::size_t>(y)];
  }
  [[noreturn, gnu::cold, gnu::noinline]] static void OutOfRange() { throw IndexOutOfRangeError(); }

  // Plain members rather than a `Vector2Int`, whose fields are union members that the optimiser takes to alias
  // everything: a sweep that writes through a reference would otherwise reload the size at every cell.
  struct Extent {
    int x, y;
  };

  Extent m_size;
  std::unique_ptr<V[]> m_grid;
};

/// Values in the cells that were given one, in the order of their linear index y * width + x. Writes are not bounds
/// checked: a point outside stands for the cell of the same linear index.
template <class V>
class ORVALIS_API SparseGrid2D final : public IGrid2D<V> {
 public:
  using Entry = std::pair<Vector2Int, V>;

  /// Orders points by their linear index, wrapping as 32-bit arithmetic does.
  struct Vec2IntComparer {
    Vector2Int m_size;

    int Compare(Vector2Int l, Vector2Int r) const {
      const auto difference =
          static_cast<std::uint32_t>(l.x) - static_cast<std::uint32_t>(r.x) +
          (static_cast<std::uint32_t>(l.y) - static_cast<std::uint32_t>(r.y)) * static_cast<std::uint32_t>(m_size.x);
      return static_cast<std::int32_t>(difference);
    }
  };

  /// Throws `ArgumentOutOfRangeError` for a negative size.
  SparseGrid2D(int width, int height) : m_size(width, height), m_comparer{m_size} {
    if (width < 0 || height < 0) throw Orvalis::ArgumentOutOfRangeError("A grid cannot have a negative size.");
    m_values.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) / 10);
  }
  SparseGrid2D(const SparseGrid2D& other) = default;
  SparseGrid2D& operator=(const SparseGrid2D&) = delete;

  using IGrid2D<V>::Get;
  using IGrid2D<V>::Set;
  using IGrid2D<V>::IsInside;
  using IGrid2D<V>::operator[];

  V Get(int x, int y, V defaultValue) const override {
    if (!IsInside(x, y)) return defaultValue;
    const auto found = Find({x, y});
    return found != m_values.end() ? found->second : defaultValue;
  }

  /// Throws `KeyNotFoundError` for a cell without a value.
  V operator()(int x, int y) const override {
    const auto found = Find({x, y});
    if (found == m_values.end()) throw Orvalis::KeyNotFoundError("The given key was not present in the grid.");
    return found->second;
  }
  void Set(int x, int y, V value) override {
    const Vector2Int key{x, y};
    const auto at = LowerBound(key);
    if (at != m_values.end() && m_comparer.Compare(at->first, key) == 0) {
      at->second = std::move(value);
    } else {
      m_values.emplace(at, key, std::move(value));
    }
    ++version_;
  }

  Vector2Int Size() const override { return m_size; }

  /// Throws `InvalidOperationError` if `func` changes the grid.
  void ForEachIndex(const std::function<void(Vector2Int)>& func) const override {
    for (const auto& [key, value] : *this) func(key);
  }

  /// Walks the entries; a change to the grid on the way throws `InvalidOperationError` at the next step.
  class Iterator {
   public:
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    const Entry& operator*() const {
      Check();
      return grid_->m_values[index_];
    }
    const Entry* operator->() const { return &**this; }
    Iterator& operator++() {
      Check();
      ++index_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const { return index_ == other.index_; }

   private:
    friend SparseGrid2D;
    Iterator(const SparseGrid2D* grid, std::size_t index) : grid_(grid), index_(index), version_(grid->version_) {}
    void Check() const {
      if (grid_->version_ != version_) throw Orvalis::InvalidOperationError("The grid was changed during a walk.");
    }

    const SparseGrid2D* grid_ = nullptr;
    std::size_t index_ = 0;
    std::uint64_t version_ = 0;
  };

  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, m_values.size()}; }

 private:
  typename std::vector<Entry>::const_iterator Find(Vector2Int key) const {
    const auto at = const_cast<SparseGrid2D*>(this)->LowerBound(key);
    return at != m_values.end() && m_comparer.Compare(at->first, key) == 0 ? at : m_values.end();
  }
  typename std::vector<Entry>::iterator LowerBound(Vector2Int key) {
    return std::ranges::lower_bound(
        m_values, key, [this](Vector2Int a, Vector2Int b) { return m_comparer.Compare(a, b) < 0; }, &Entry::first);
  }

  std::vector<Entry> m_values;
  Vector2Int m_size;
  Vec2IntComparer m_comparer;
  std::uint64_t version_ = 0;
};

}  // namespace brinnet
