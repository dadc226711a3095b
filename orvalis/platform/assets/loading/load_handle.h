#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"
#include "orvalis/platform/assets/loading/operation_core.h"

namespace Orvalis::assets {

namespace internal {
class ChainedOperation;
}

template <class T>
class LoadHandle;

/// Stands for one load or other operation, whatever its result. Main thread only.
///
/// An operation starts with one reference, which all copies of its handle share: copying counts nothing. `Acquire` adds
/// a reference, and the `Release` of the last one lets the result go. A handle is safe to keep and to ask afterwards.
class ORVALIS_API AnyLoadHandle {
 public:
  /// An empty handle answers the questions; anything else throws `InvalidOperationError`.
  AnyLoadHandle() = default;

  /// False when empty, and from the last release on.
  bool IsValid() const { return core_ && core_->references_ > 0; }

  LoadStatus Status() const { return core_ ? core_->status_ : LoadStatus::None; }
  bool IsDone() const { return Status() != LoadStatus::None; }

  /// Why it failed; otherwise empty.
  std::string ErrorText() const { return core_ ? core_->errorText_ : std::string(); }

  /// What an asset load brought, to be seen as any type that fits. Null for any other operation, and unless it has
  /// succeeded and is valid.
  std::shared_ptr<const Asset> LoadedAsset() const { return core_ ? core_->asset_ : nullptr; }

  /// Such as `"Enemies/Bat" (Succeeded)`.
  std::string ToString() const;

  /// Whether the operation was started for a result of exactly `T`. If not, `As` throws `InvalidCastError`.
  template <class T>
  bool Is() const {
    return core_ && core_->resultType_ == typeid(T);
  }
  template <class T>
  LoadHandle<T> As() const {
    RequireResultType(typeid(T));
    return LoadHandle<T>(*this);
  }

  /// Handlers run once, in the order they were added, whatever the outcome; one that comes late runs inside this call.
  /// What a handler throws is logged, and the others still run.
  void OnCompleted(std::function<void(const AnyLoadHandle&)> handler) const;

  /// Finishes the operation without frames and runs its handlers. Throws `InvalidOperationError` if a custom operation
  /// waits for something other than loads.
  void Wait() const { Core().Wait(); }

  /// A failure is not thrown: ask `Status` afterwards.
  Task<> AsTask() const;
  auto operator co_await() const { return AsTask().operator co_await(); }

  /// Both throw `InvalidOperationError` unless the handle is valid. The last release of an operation that is under way
  /// fails it, and so runs its handlers.
  void Acquire() const { ++ValidCore().references_; }
  void Release() const { ValidCore().Release(); }

  bool operator==(const AnyLoadHandle&) const = default;

 protected:
  const std::any* StoredResult() const { return core_ ? &core_->result_ : nullptr; }

 private:
  friend internal::OperationCore;
  friend internal::ChainedOperation;

  explicit AnyLoadHandle(std::shared_ptr<internal::OperationCore> core) : core_(std::move(core)) {}

  internal::OperationCore& Core() const;
  internal::OperationCore& ValidCore() const;
  void RequireResultType(const std::type_info& type) const;

  std::shared_ptr<internal::OperationCore> core_;
};

/// The same for an operation whose result is a `T`. It converts to `AnyLoadHandle` and back with `As`.
template <class T>
class ORVALIS_API LoadHandle : public AnyLoadHandle {
 public:
  using ResultType = T;

  LoadHandle() = default;

  /// `T()` unless the operation has succeeded and is valid.
  T Result() const {
    const T* result = std::any_cast<T>(StoredResult());
    return result ? *result : T();
  }

  void OnCompleted(std::function<void(const LoadHandle&)> handler) const {
    AnyLoadHandle::OnCompleted([handler = std::move(handler)](const AnyLoadHandle& done) { handler(done.As<T>()); });
  }

  T Wait() const {
    const LoadHandle self = *this;  // A handler may overwrite the variable that this was called on.
    self.AnyLoadHandle::Wait();
    return self.Result();
  }

  Task<T> AsTask() const {
    const CompletionSource<T> source;
    OnCompleted([source](const LoadHandle& done) { source.SetResult(done.Result()); });
    return source.GetTask();
  }
  auto operator co_await() const { return AsTask().operator co_await(); }

 private:
  friend AnyLoadHandle;

  explicit LoadHandle(const AnyLoadHandle& handle) : AnyLoadHandle(handle) {}
};

}  // namespace Orvalis::assets
