#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "sandbox/server/messages.h"

namespace Orvalis::sandbox {

/// Chooses, from a seed, which replies of a server go wrong and how. One thread at a time.
class Disturbance {
 public:
  Disturbance(std::uint64_t seed, double share, std::chrono::milliseconds longestStall);

  /// What decides the fate of the reply to the next request for `path`; none if it goes right. It depends on the seed,
  /// the path and how often the path was asked for before, and not on other paths.
  std::optional<std::mt19937_64> Next(const std::string& path);

  /// Makes `reply` go wrong as `random` says, and gives how long it may stall.
  std::chrono::milliseconds Spoil(std::mt19937_64& random, Reply& reply) const;

 private:
  const std::uint64_t seed_;
  const double share_;
  const std::chrono::milliseconds longestStall_;
  std::map<std::string, std::uint64_t> asked_;
};

}  // namespace Orvalis::sandbox
