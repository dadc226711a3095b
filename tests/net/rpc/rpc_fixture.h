/*
 * Builds a small RPC world for tests: a sandbox server is given an answer, its name is mapped to a
 * local port, and calls run while the test engine is driven until their task is done.
 */
#pragma once

#include <gmock/gmock.h>

#include <exception>
#include <string>

#include "orvalis/base/http/network.h"
#include "orvalis/net/rpc/rpc_client_builder.h"
#include "sandbox/native/http_dns.h"
#include "sandbox/rpc/rpc_server.h"
#include "tests/support/test_engine.h"

namespace Orvalis::RPC {

using namespace std::chrono_literals;
using sandbox::Fault;
using sandbox::Reply;
using sandbox::RpcServer;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

/// A device that supports HTTP-DNS.
class RpcFixture : public testing::Test {
 protected:
  static constexpr int kPing = 1;

  /// Makes `server` answer `kPing`, and lets `name` lead to it.
  static void Host(RpcServer& server, const http::Endpoint& name) {
    server.OnCall(kPing, {sandbox::Packer().Text("pong")});
    http::MapHost(name, {"127.0.0.1", server.Port()});
  }

  std::string Ping(const RPCClient& client) { return engine.Await(client.CallRpc(kPing, {})).value().ReadString(); }

  template <class T>
  std::exception_ptr FailureOf(const Task<T>& task) {
    engine.RunUntil([&] { return task.IsDone(); });
    return task.Failure();
  }

  test::TestEngine engine;
  // Takes the engine's native side, so it must stay declared after the engine: members are built
  // in this order and destroyed in reverse.
  sandbox::HttpDns dns{engine.Native()};
};

}  // namespace Orvalis::RPC
