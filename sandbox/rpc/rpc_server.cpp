#include "sandbox/rpc/rpc_server.h"

#include <map>
#include <mutex>
#include <utility>

namespace Orvalis::sandbox {
namespace {

RpcCall Unpack(const Request& request) {
  Unpacker packet(request.Body);
  return {packet.U8(), packet.U16(), packet.U32(), packet.Rest()};
}

std::string Pack(const RpcCall& call, const RpcReply& reply) {
  if (reply.Prefix == Prefix::LogInAgain) return "\xFF\xFF\xFF\xFF";
  const std::string packet = Packer().U8(reply.Type).U16(call.OpCode).U32(call.Index).Raw(reply.Body);
  return reply.Prefix == Prefix::Gzip ? std::string("\0\0\0\x80", 4) + Gzip(packet) : packet;
}

}  // namespace

struct RpcServer::Handlers {
  CallHandler Find(std::uint16_t opCode) {
    const std::scoped_lock lock(Mutex);
    return ByOpCode[opCode];
  }

  std::mutex Mutex;
  std::map<std::uint16_t, CallHandler> ByOpCode;
};

RpcServer::RpcServer() { Route(); }
RpcServer::RpcServer(const Identity& certificate) : Server(certificate) { Route(); }

void RpcServer::Route() {
  handlers_ = std::make_shared<Handlers>();
  On(kPath, [handlers = handlers_](const Request& request) {
    if (request.Method != "POST") return Reply{405};
    const RpcCall call = Unpack(request);
    const CallHandler handler = handlers->Find(call.OpCode);
    return handler ? Reply::Binary(Pack(call, handler(call))) : Reply{404};
  });
}

void RpcServer::OnCall(std::uint16_t opCode, CallHandler handler) {
  const std::scoped_lock lock(handlers_->Mutex);
  handlers_->ByOpCode[opCode] = std::move(handler);
}

void RpcServer::OnCall(std::uint16_t opCode, RpcReply reply) {
  OnCall(opCode, [reply = std::move(reply)](const RpcCall&) { return reply; });
}

std::vector<RpcCall> RpcServer::Calls() const {
  std::vector<RpcCall> calls;
  for (const Request& request : Requests(kPath)) calls.push_back(Unpack(request));
  return calls;
}

}  // namespace Orvalis::sandbox
