#pragma once

#include <memory>

#include "orvalis/base/api.h"

namespace Orvalis::detail {

/// Something unfinished that may be keeping itself alive, such as a task whose waiter holds its only source. The end
/// of the runtime finds each one and makes it let go.
class ORVALIS_API Pending : public std::enable_shared_from_this<Pending> {
 public:
  Pending() = default;
  Pending(const Pending&) = delete;
  Pending& operator=(const Pending&) = delete;
  virtual ~Pending();

  /// Releases whatever waits for this, without running it.
  virtual void Abandon() = 0;

  /// Tells whether there was anything to abandon.
  static bool AbandonAll();

 protected:
  /// Makes this known to `AbandonAll`. Callers synchronise among themselves.
  void Track();

 private:
  void Unlink();

  bool everTracked_ = false;
  Pending* next_ = nullptr;
  Pending** link_ = nullptr;  // What points at this one; null while it is not in the list.
};

}  // namespace Orvalis::detail
