#pragma once

#include <array>
#include <mutex>
#include <vector>

namespace brinnet {

/// Hands items from any number of producer threads to one consumer thread, two lists taking turns.
template <class T>
class Pipe {
 public:
  Pipe() = default;
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  /// Any thread.
  void Add(T v) {
    const std::lock_guard lock(mutex_);
    front_->push_back(std::move(v));
  }

  /// The consumer only. The items added since the last call, in order. The list stays as it is until the next call,
  /// which empties it and takes it as the list to fill.
  std::vector<T>& Get() {
    // Only this thread changes which list is which, so it may look without the lock.
    std::vector<T>& ret = *front_;
    back_->clear();
    const std::lock_guard lock(mutex_);
    front_ = back_;
    back_ = &ret;
    return ret;
  }

  /// Any thread; perhaps out of date by the time it returns.
  std::size_t NumInPipe() const {
    const std::lock_guard lock(mutex_);
    return front_->size();
  }

 private:
  std::array<std::vector<T>, 2> multi;
  std::vector<T>* front_ = &multi[0];
  std::vector<T>* back_ = &multi[1];
  mutable std::mutex mutex_;
};

}  // namespace brinnet
