/*
 * Measures the binary RPC layer at three levels: packing fields, a call on loopback, and the TLS
 * handshakes behind many calls. Packing is compared with a hand-written memcpy version that must
 * produce the same bytes. The call is compared with an HTTP post of an equal packet, sent through
 * the RPC client's own HTTP client to the same echo handler. All of them check their results, so a
 * fast but wrong path throws instead of giving a good figure.
 */
#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

#include "bench/support/figures.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/base/http/network.h"
#include "orvalis/net/rpc/rpc_client_builder.h"
#include "sandbox/native/http_dns.h"
#include "sandbox/rpc/rpc_server.h"

namespace Orvalis::bench {
namespace {

using RPC::NetPack;
using RPC::RPCClient;

void Require(bool condition) {
  if (!condition) throw std::runtime_error("The benchmark got a wrong result.");
}

/// Eight of these make the 64 fields of a packet.
struct Row {
  bool Flag = true;
  std::uint8_t Level = 7;
  std::uint16_t Port = 7233;
  std::int32_t Score = -258;
  std::int64_t Id = 1234567890123;
  float X = 1.5f;
  double Time = 0.25;
  // Its 11 characters fit the inline buffer of the common std::string implementations, so reading
  // it back needs no heap. A longer name could break the limit of zero allocations.
  std::string Name = "player-0042";

  bool operator==(const Row&) const = default;
};
using Rows = std::array<Row, 8>;

void RoundTrip(const Rows& in, NetPack& packet, Rows& out) {
  packet.Clear();
  for (const Row& row : in) {
    // The packet carries no field names or types, so the reads below must follow exactly this
    // order and these widths.
    packet.WriteBool(row.Flag);
    packet.WriteUInt8(row.Level);
    packet.WriteUInt16(row.Port);
    packet.WriteInt32(row.Score);
    packet.WriteInt64(row.Id);
    packet.WriteFloat(row.X);
    packet.WriteDouble(row.Time);
    packet.WriteString(row.Name);
  }
  // Makes the compiler assume that memory has changed, so that it cannot pass the written values
  // straight to the reads.
  benchmark::ClobberMemory();
  for (Row& row : out) {
    row.Flag = packet.ReadBool();
    row.Level = packet.ReadUInt8();
    row.Port = packet.ReadUInt16();
    row.Score = packet.ReadInt32();
    row.Id = packet.ReadInt64();
    row.X = packet.ReadFloat();
    row.Time = packet.ReadDouble();
    row.Name = packet.ReadString();
  }
}

/// The same bytes through a bare cursor, which checks nothing.
void RoundTripByHand(const Rows& in, char* packet, Rows& out) {
  char* at = packet;
  // The fold over the comma runs from left to right, so the fields land in argument order. memcpy
  // is used because they are packed without padding and may be unaligned.
  const auto put = [&](const auto&... fields) {
    ((std::memcpy(at, &fields, sizeof fields), at += sizeof fields), ...);
  };
  const auto get = [&](auto&... fields) { ((std::memcpy(&fields, at, sizeof fields), at += sizeof fields), ...); };
  // Fills the header, which must end where the reader below starts, at HEADER_SIZE.
  put(NetPack::TYPE_TCP, std::uint16_t{0}, std::uint32_t{0});
  for (const Row& row : in) {
    put(row.Flag, row.Level, row.Port, row.Score, row.Id, row.X, row.Time, static_cast<std::uint16_t>(row.Name.size()));
    // NOLINTNEXTLINE(bugprone-not-null-terminated-result): the length goes before the name, as the reader wants it
    std::memcpy(at, row.Name.data(), row.Name.size());
    at += row.Name.size();
  }
  benchmark::ClobberMemory();
  at = packet + NetPack::HEADER_SIZE;
  for (Row& row : out) {
    std::uint16_t size = 0;
    get(row.Flag, row.Level, row.Port, row.Score, row.Id, row.X, row.Time, size);
    // The name is read from the cursor before the cursor moves past it.
    row.Name = std::string(at, size);
    at += size;
  }
}

ORVALIS_BENCH(PacketFields) {
  Rows in;
  Rows out;
  NetPack packet(512);
  // A row takes 30 bytes of fixed fields, its name's length included, and 11 of name. Eight rows
  // come to 328, which leaves ample room for the header; the cursor itself does not check.
  std::array<char, 512> bare{};
  // Lets the address of each object escape, without which the memory barrier in the round trips
  // would not cover them.
  DoNotOptimize(in);
  DoNotOptimize(out);
  DoNotOptimize(packet);
  DoNotOptimize(bare);
  const Loop subject = [&](std::int64_t count) {
    while (count-- > 0) RoundTrip(in, packet, out);
  };
  const Loop baseline = [&](std::int64_t count) {
    while (count-- > 0) RoundTripByHand(in, bare.data(), out);
  };
  Report("Packet of 64 mixed fields, written and read, over memcpy", Ratio(subject, baseline), 2.5, "x");
  Report("Allocations for those fields", Allocations([&] { subject(1); }), 0);
  // Equal bytes show that both sides did the same work, and equal rows that nothing was lost on
  // the way.
  Require(in == out && std::memcmp(bare.data(), packet.Content().data(), packet.Size()) == 0);
}

constexpr int kEcho = 1;

void ServeEcho(sandbox::RpcServer& server) {
  server.StopRecording();
  // The reply is the request's body, so both callers can check it against what they sent.
  server.OnCall(kEcho, [](const sandbox::RpcCall& call) { return sandbox::RpcReply{call.Body}; });
}

Task<> CallRepeatedly(RPCClient client, std::int64_t count) {
  // The caller blocks in Wait, so the calls have to resume on other threads.
  co_await SwitchTo(Context::Pool);
  while (count-- > 0) {
    auto reply = co_await client.CallRpc(kEcho, [](NetPack& request) { request.WriteInt32(7); });
    Require(reply && reply->ReadInt32() == 7);
  }
}

// The client is borrowed: it has to outlive the task, which holds because the caller waits for it.
Task<> PostRepeatedly(http::Client* client, std::string url, std::int64_t count) {
  // Written out by hand as the RPC client would pack it: one byte of type, kEcho in two bytes,
  // four zero bytes, then the number 7 as four bytes, lowest first.
  const Bytes packet{135, kEcho, 0, 0, 0, 0, 0, 7, 0, 0, 0};
  co_await SwitchTo(Context::Pool);
  while (count-- > 0) {
    http::Response reply = co_await client->Send(http::Request::Post(url, "application/octet-stream", packet));
    Require(co_await reply.ReadAll() == packet);
  }
}

ORVALIS_BENCH(BinaryCall) {
  sandbox::RpcServer server;
  ServeEcho(server);
  const Runtime runtime;
  const sandbox::HttpDns recentDevice(*sandbox::NativeSide::Install());
  const RPCClient client =
      RPCClient::Builder().WithServerOverride("127.0.0.1:" + std::to_string(server.Port())).Build();
  // On one connection, or the ratio would mostly tell which cores the server's two threads happen to run on.
  http::Client& bare = *client.AsHttpClient();
  const Loop subject = [&](std::int64_t count) { CallRepeatedly(client, count).Wait(); };
  const Loop baseline = [&](std::int64_t count) {
    PostRepeatedly(&bare, server.Url(sandbox::RpcServer::kPath), count).Wait();
  };
  Report("Binary call, over an HTTP post of the same bytes", Ratio(subject, baseline), 1.15, "x");
}

ORVALIS_BENCH(HandshakesForManyCalls) {
  const sandbox::Authority authority;
  sandbox::RpcServer server(authority.Issue({"game.test"}));
  ServeEcho(server);
  const Runtime runtime;
  const sandbox::HttpDns recentDevice(*sandbox::NativeSide::Install());
  http::SetTrustRoots(authority.Pem());
  // The certificate is issued for game.test, so the client has to connect by that name; the
  // mapping leads it to the loopback port.
  http::MapHost({"game.test", 443}, {"127.0.0.1", server.Port()});
  // The calls run one after another, so a single connection can carry all 1,000. A second
  // handshake means that it was not kept.
  CallRepeatedly(RPCClient::Builder().WithServerOverride("game.test").WithHttpsTransport().Build(), 1000).Wait();
  Report("TLS handshakes for 1,000 calls on one client", server.Handshakes(), 1);
}

}  // namespace
}  // namespace Orvalis::bench
