#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "orvalis/base/api.h"
#include "orvalis/platform/assets/loading/load_handle.h"

/// Handles that callers make themselves. Completed and chained ones hold no asset, so they need no release.
namespace Orvalis::assets {

/// The base of a custom operation. Override `Execute`, and `OnRelease` to release the loads that it started; end it
/// with `Complete` or `Fail`. A coroutine that does the work holds it by `shared_from_this()`.
template <class T>
class ORVALIS_API Operation : public internal::OperationCore {
 public:
  using ResultType = T;

 protected:
  explicit Operation(std::string name) : OperationCore(typeid(T), std::move(name)) {}

  void Complete(T result) { Succeed(std::move(result)); }

 private:
  using OperationCore::OfferToHurry;
  using OperationCore::Succeed;
};

/// Calls the operation's `Execute` and gives its handle.
template <std::derived_from<internal::OperationCore> Custom>
LoadHandle<typename Custom::ResultType> StartOperation(const std::shared_ptr<Custom>& operation) {
  return operation->Start().template As<typename Custom::ResultType>();
}

namespace internal {
ORVALIS_API AnyLoadHandle StartCompleted(std::any result, std::string errorText);
ORVALIS_API AnyLoadHandle StartChain(const std::type_info& resultType, AnyLoadHandle dependency,
                                     std::function<AnyLoadHandle()> next);
}  // namespace internal

/// A handle that is done from the start. With an error text it has failed, and has no result.
template <class T>
LoadHandle<T> Completed(T result, std::string errorText = {}) {
  return internal::StartCompleted(std::move(result), std::move(errorText)).template As<T>();
}

/// Calls `next(dependency)` when that is done, with either outcome, and then ends as the handle that `next` returns
/// does. What `next` throws fails the chain. A chain takes no reference on either handle and releases none.
template <std::derived_from<AnyLoadHandle> Dependency, std::invocable<const Dependency&> Next>
auto Chain(const Dependency& dependency, Next next) {
  using T = typename std::invoke_result_t<Next&, const Dependency&>::ResultType;
  auto step = [dependency, next = std::move(next)]() mutable -> AnyLoadHandle { return next(dependency); };
  return internal::StartChain(typeid(T), dependency, std::move(step)).template As<T>();
}

}  // namespace Orvalis::assets
