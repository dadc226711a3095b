/*
 * Implements the untyped handle on top of the shared operation. Calls that need an operation reach
 * it through Core, which refuses an empty handle, or through ValidCore, which also refuses a
 * released one.
 */
#include "orvalis/platform/assets/loading/load_handle.h"

#include <fmt/core.h>

#include "orvalis/base/type_name.h"

namespace Orvalis::assets {

std::string AnyLoadHandle::ToString() const {
  if (!core_) return "no operation";
  if (!IsValid()) return fmt::format("{} (released)", core_->name_);
  return fmt::format("{} ({})", core_->name_, Status());
}

void AnyLoadHandle::OnCompleted(std::function<void(const AnyLoadHandle&)> handler) const {
  // The handler captures a copy of the handle, so it can be called with a live one even if the
  // caller's was a temporary.
  Core().Subscribe([self = *this, handler = std::move(handler)] { handler(self); });
}

Task<> AnyLoadHandle::AsTask() const {
  const CompletionSource<> source;
  Core().Subscribe([source] { source.SetResult(); });
  return source.GetTask();
}

internal::OperationCore& AnyLoadHandle::Core() const {
  if (!core_) throw InvalidOperationError("The load handle is empty.");
  return *core_;
}

internal::OperationCore& AnyLoadHandle::ValidCore() const {
  // Core throws on an empty handle first, so core_ is not null in either line below.
  if (Core().references_ > 0) return *core_;
  throw InvalidOperationError(fmt::format("The operation {} has been released.", core_->name_));
}

void AnyLoadHandle::RequireResultType(const std::type_info& type) const {
  if (Core().resultType_ == type) return;
  throw InvalidCastError(
      fmt::format("The operation {} gives {}, not {}.", core_->name_, TypeName(core_->resultType_), TypeName(type)));
}

}  // namespace Orvalis::assets
