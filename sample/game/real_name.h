#pragma once

#include "orvalis/base/async/task.h"

namespace Orvalis::sample {

/// Starts the real-name module with its example views, once a player has signed in: the device record, the game's
/// wrapper and the spending gate first, then the example program.
void StartRealName();

/// What a purchase of `price` came to: the gate's refusal shows its own tip, so the answer only says whether it was
/// paid.
Task<bool> Buy(double price);

}  // namespace Orvalis::sample
