#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The names that the game gives to the layers of its objects. Main thread only.
namespace Orvalis::layers {

inline constexpr int kCount = 32;

/// Throws `ArgumentOutOfRangeError` unless there is such a layer.
void RequireValid(int layer);

/// At first only layer 0 has a name, "Default".
void SetName(int layer, std::string name);

/// The first layer of that name.
std::optional<int> Find(std::string_view name);

}  // namespace Orvalis::layers
