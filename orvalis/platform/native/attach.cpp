#include "orvalis/platform/native/attach.h"

#include "orvalis/platform/native/host.h"

namespace Orvalis::native {
namespace {

bool AttachTo(Host* host) {
  try {
    return host && host->AttachThread();
  } catch (const Failure&) {
    return false;  // The first call that is made unattached reports it.
  }
}

}  // namespace

bool AttachThread() { return AttachTo(TryHost()); }

void DetachThread() {
  if (Host* host = TryHost()) host->DetachThread();
}

AttachScope::AttachScope() : AttachScope(TryHost()) {}
AttachScope::AttachScope(Host* host) : attachedTo_(AttachTo(host) ? host : nullptr) {}

AttachScope::~AttachScope() {
  if (attachedTo_) attachedTo_->DetachThread();
}

}  // namespace Orvalis::native
