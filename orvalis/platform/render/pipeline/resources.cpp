/*
 * Creates texture handles and counts them per runtime. A handle carries only a description and a
 * released flag, so an allocation here means constructing an `RTHandle`, whether directly or
 * through `ReAllocateIfNeeded`.
 */
#include "orvalis/platform/render/pipeline/resources.h"

#include "orvalis/base/async/runtime.h"

namespace Orvalis::render {
namespace {

struct Allocations {
  std::uint64_t Count = 0;
};

}  // namespace

RTHandle::RTHandle(RenderTextureDescriptor descriptor, TextureSampling sampling)
    : descriptor_(descriptor), sampling_(std::move(sampling)) {
  ++Runtime::Current().Slot<Allocations>().Count;
}

bool ReAllocateIfNeeded(std::shared_ptr<RTHandle>& handle, const RenderTextureDescriptor& descriptor,
                        const TextureSampling& sampling) {
  if (handle && !handle->IsReleased() && handle->Descriptor() == descriptor && handle->Sampling() == sampling) {
    return false;
  }
  // Other holders may still share the old handle; the flag tells them that it has been replaced.
  if (handle) handle->Release();
  handle = std::make_shared<RTHandle>(descriptor, sampling);
  return true;
}

std::uint64_t AllocatedTextureCount() { return Runtime::Current().Slot<Allocations>().Count; }

}  // namespace Orvalis::render
