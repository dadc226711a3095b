#pragma once

#include <string_view>

namespace Orvalis::RealName {

/// The module reads the game's two wrappers from the agent's first step on: without them it would wait for ever for
/// the channel's record, or keep the records of a player without an id. Throws `InvalidOperationError`, naming `caller`
/// and the calls that are missing, unless the game installed both.
void RequireGameWrappers(std::string_view caller);

}  // namespace Orvalis::RealName
