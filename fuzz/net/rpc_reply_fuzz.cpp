// A binary RPC reply, as both clients take it in: the flag word, perhaps a gzip member, then a packet whose body the
// caller reads field by field. The input itself says which fields, so the reads fall anywhere.
#include "fuzz/support/fuzz_host.h"
#include "orvalis/base/error.h"
#include "orvalis/base/io/compression.h"
#include "orvalis/common/ciphers/zip_helper.h"
#include "orvalis/net/rpc/internal/transport.h"
#include "orvalis/net/rpc/packet/internal/reply.h"
#include "orvalis/net/rpc/packet/net_data.h"

using namespace Orvalis;

namespace {

template <class Packet>
void ReadBody(Packet& packet, ByteView script) {
  (void)packet.OpCode();
  (void)packet.ReqIdx();
  (void)packet.Body();
  for (const std::uint8_t step : script) {
    switch (step % 6) {
      case 0:
        (void)packet.ReadString();
        break;
      case 1:
        (void)packet.ReadInt64();
        break;
      case 2:
        (void)packet.ReadDouble();
        break;
      case 3:
        (void)packet.ReadBool();
        break;
      case 4:
        (void)packet.ReadBytes(packet.ReadUInt16());
        break;
      default:
        try {
          (void)packet.ReadBytes(packet.ReadUInt32());
        } catch (const ArgumentOutOfRangeError&) {
        }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartHost();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ByteView input = fuzz::AsBytes(data, size);
  const ByteView script = input.first(std::min<std::size_t>(size, 16));
  try {
    if (auto packet = RPC::RPCTransport::_Decompress(Bytes(input.begin(), input.end()))) ReadBody(*packet, script);
  } catch (const io::CompressionError&) {
  }
  try {
    auto packet = Net::DecodeReply<Net::NetData::NetPack>(
        Bytes(input.begin(), input.end()),
        [](ByteView zipped) { return Utils::ZipHelper::Instance().Decompress(zipped); }, [](std::string_view) {});
    if (packet) {
      (void)packet->NetPackType();
      ReadBody(*packet, script);
    }
  } catch (const io::CompressionError&) {
  }
  return 0;
}
