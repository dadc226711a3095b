#pragma once

#include <memory>
#include <string_view>

#include "orvalis/base/async/runtime.h"
#include "orvalis/common/hub/replaceable.h"
#include "orvalis/common/log/log_helper.h"

namespace Orvalis::Common {

/// The runtime's one installed `T`. Each operation takes the error that it logs when things come in the wrong order.
template <class T>
class InstalledRecord {
 public:
  /// Installs a default `T` if there is none.
  static std::shared_ptr<T> Get(std::string_view missingText) {
    if (auto record = Held().Get()) return record;
    Log::LogHelper::Instance().LogError(missingText);
    return Held().SetIfEmpty(std::make_shared<T>());
  }

  /// Null when there is none; logs nothing.
  static std::shared_ptr<T> Peek() { return Held().Get(); }

  /// Installs `record` unless one came first, and gives the one installed.
  static std::shared_ptr<T> SetIfEmpty(const std::shared_ptr<T>& record) { return Held().SetIfEmpty(record); }

  /// Keeps an earlier one unless forced.
  static void Set(std::shared_ptr<T> record, bool force, std::string_view refusalText) {
    if (force || !Held().Get()) return Held().Set(std::move(record));
    Log::LogHelper::Instance().LogError(refusalText);
  }

 private:
  static Replaceable<T>& Held() { return Runtime::Current().Slot<InstalledRecord>().record_; }

  Replaceable<T> record_;
};

}  // namespace Orvalis::Common
