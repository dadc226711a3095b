#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/error.h"
#include "orvalis/platform/device/console.h"

/// Pools of plain objects. Main thread only.
namespace brinnet::Pooling {

/// Hands out the element released last, and creates one only when none is free. It never shrinks, and keeps no track
/// of the elements that are out.
template <class T>
class ObjectPool {
 public:
  using Action = std::function<void(T&)>;

  explicit ObjectPool(Action actionOnGet = {}, Action actionOnRelease = {})
      : onGet_(std::move(actionOnGet)), onRelease_(std::move(actionOnRelease)) {}

  /// How many elements this pool has created.
  int CountAll() const { return countAll_; }
  void SetCountAll(int count) { countAll_ = count; }
  /// Negative after enough releases of elements that came from elsewhere.
  int CountActive() const { return countAll_ - CountInactive(); }
  int CountInactive() const { return static_cast<int>(free_.size()); }

  std::shared_ptr<T> Get() {
    std::shared_ptr<T> element;
    if (free_.empty()) {
      element = std::make_shared<T>();
      ++countAll_;
    } else {
      element = std::move(free_.back());
      free_.pop_back();
    }
    if (onGet_) onGet_(*element);
    return element;
  }

  /// An element that is released twice is handed out twice; only twice in a row is noticed and logged. Throws
  /// `ArgumentError` for null.
  void Release(std::shared_ptr<T> element) {
    if (!element) throw Orvalis::ArgumentError("A pool cannot take back a null element.");
    if (!free_.empty() && free_.back() == element) {
      Orvalis::console::Error("Internal error. Trying to destroy object that is already released to pool.");
    }
    if (onRelease_) onRelease_(*element);
    free_.push_back(std::move(element));
  }

 private:
  std::vector<std::shared_ptr<T>> free_;
  Action onGet_;
  Action onRelease_;
  int countAll_ = 0;
};

/// The runtime's one pool of `T`. Elements come back as they were released.
template <class T>
class Pool {
 public:
  static std::shared_ptr<T> Get() { return Shared().Get(); }
  static void Release(std::shared_ptr<T> element) { Shared().Release(std::move(element)); }

 private:
  static ObjectPool<T>& Shared() { return Orvalis::Runtime::Current().Slot<ObjectPool<T>>(); }
};

/// The runtime's one pool of lists of `T`. They come back empty, with their capacity.
template <class T>
class ListPool {
 public:
  using List = std::vector<T>;

  static std::shared_ptr<List> Get() { return Shared().Get(); }
  static void Release(std::shared_ptr<List> list) { Shared().Release(std::move(list)); }
  static void Clear(List& list) { list.clear(); }

 private:
  struct Lists : ObjectPool<List> {
    Lists() : ObjectPool<List>({}, &Clear) {}
  };

  static Lists& Shared() { return Orvalis::Runtime::Current().Slot<Lists>(); }
};

}  // namespace brinnet::Pooling
