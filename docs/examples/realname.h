// Real-name checks: the start, a verification, and the limits that follow from it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "orvalis/base/async/task.h"
#include "orvalis/realname/texts.h"

namespace Orvalis::examples {

/// Installs the game's two wrappers and starts the module with its own views. Main thread, once the engine runs.
void StartRealName();

/// `openWindow` runs each time the logic asks for the real-name window.
void ShowRealNameWindowWhenAsked(std::function<void()> openWindow);

Task<RealName::RealNameResult> SubmitIdentity(std::string name, std::string idCardNumber);

std::optional<std::int64_t> SecondsToPlay();

bool MayPay(float amount);

}  // namespace Orvalis::examples
