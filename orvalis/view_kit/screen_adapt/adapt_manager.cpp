/*
 * Keeps the adapters of a manager and passes the screen's orientation on to them: to a single one
 * when it registers, and to all in the update that finds the screen turned.
 */
#include "orvalis/view_kit/screen_adapt/adapt_manager.h"

#include <algorithm>
#include <utility>

#include "orvalis/platform/device/screen.h"

namespace Orvalis::view_kit {

bool AdaptManager::IsLandscape() {
  const ScreenState state = screen::State();
  return state.Width > state.Height;
}

void AdaptManager::Register(const Handle<IAdaptBase>& adaptBase) {
  if (IsRegistered(adaptBase)) return;
  adapters_.push_back(adaptBase);
  CallFunction({adaptBase});
}

void AdaptManager::Remove(const Handle<IAdaptBase>& adaptBase) { std::erase(adapters_, adaptBase); }

bool AdaptManager::IsRegistered(const Handle<IAdaptBase>& adaptBase) const {
  return std::ranges::find(adapters_, adaptBase) != adapters_.end();
}

void AdaptManager::OnUpdate() {
  const bool landscape = IsLandscape();
  // The new orientation is stored before the pass, because CallFunction chooses the hook by it.
  if (std::exchange(currentIsLandscape_, landscape) != landscape) CallFunction(adapters_);
}

/// Works on a copy of the list, because a configuration may wake or destroy other adapters.
void AdaptManager::CallFunction(std::vector<Handle<IAdaptBase>> adapters) const {
  const auto callEach = [&](void (IAdaptBase::*function)()) {
    for (const auto& adapter : adapters) {
      // Tested before each call, since an earlier adapter in the pass may have removed or
      // destroyed this one.
      if (adapter && IsRegistered(adapter)) (*adapter.*function)();
    }
  };
  callEach(&IAdaptBase::OnChange);
  callEach(currentIsLandscape_ ? &IAdaptBase::OnLandscape : &IAdaptBase::OnPortrait);
}

}  // namespace Orvalis::view_kit
