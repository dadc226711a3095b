// RPC: a client for the game's server, and its calls.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "orvalis/base/async/task.h"
#include "orvalis/base/json/json.h"
#include "orvalis/net/rpc/rpc_client.h"

namespace Orvalis::examples {

/// A client of the server "game.example.test".
RPC::RPCClient GameServerClient();

Task<std::string> FetchMotto(RPC::RPCClient client, std::int32_t playerId);

// [rank]
struct RankQuery {
  std::string Board;
  static constexpr auto kFields = std::tuple{json::Field("board", &RankQuery::Board)};
};

struct Rank {
  std::int32_t Place = 0;
  static constexpr auto kFields = std::tuple{json::Field("place", &Rank::Place)};
};
// [/rank]

/// The player's place on the weekly board.
Task<std::optional<Rank>> FetchRank(RPC::RPCClient client);

}  // namespace Orvalis::examples
