#include "orvalis/common/state/state.h"

namespace Orvalis::Utils {

Context::~Context() {
  if (state_ && state_->Context() == this) state_->SetContext(nullptr);
}

// Each step is called through a pointer of its own, since the state may replace itself meanwhile.

void Context::SetState(std::shared_ptr<IState> state) {
  if (state == state_) return;
  if (const auto old = state_) {
    old->End();
    old->SetContext(nullptr);
  }
  state_ = state;
  if (!state) return;
  state->SetContext(this);
  state->Start();
}

void Context::Update() {
  const auto state = state_;
  if (state && !state->Request()) state->Update();
}

}  // namespace Orvalis::Utils
