#include <gmock/gmock.h>

#include <limits>

#include "orvalis/base/io/compression.h"
#include "orvalis/base/text/encoding.h"
#include "orvalis/net/rpc/packet/internal/reply.h"
#include "orvalis/net/rpc/packet/net_pack.h"
#include "orvalis/net/rpc/packet/net_pack_factory.h"
#include "tests/support/test_hub.h"

namespace Orvalis::RPC {
namespace {

namespace NetData = Net::NetData;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;
using text::ToHex;

Bytes Hex(std::string_view digits) { return text::ParseHex(digits).value(); }

// Expected bytes come from Python's struct and gzip.
const std::string kZippedHello = "1f8b0800000000000203cb38bc3227271f0036823b9e06000000";
const std::string kZippedPacket = "1f8b08000000000002036b676400012d00c891104108000000";

template <class Packet>
struct EitherPacket : testing::Test {};
using Packets = testing::Types<NetPack, NetData::NetPack>;
TYPED_TEST_SUITE(EitherPacket, Packets);

TYPED_TEST(EitherPacket, WritesAndReadsEveryKindOfField) {
  const std::string wire =
      "8734120000000001fec807feffe8fd0201000000286beefdffffffffffffff05000000000000800000c03f000000000000f03f"
      "060068c3a96c6c6f"
      "0000"
      "aabb";
  TypeParam request(4);
  request.SetOpCode(0x1234);
  request.WriteBool(true);
  request.WriteInt8(-2);
  request.WriteUInt8(200);
  request.WriteByte(7);
  request.WriteInt16(-2);
  request.WriteUInt16(65000);
  request.WriteInt32(258);
  request.WriteUInt32(4000000000);
  request.WriteInt64(-3);
  request.WriteUInt64(0x8000000000000005);
  request.WriteFloat(1.5f);
  request.WriteDouble(1.0);
  request.WriteString("héllo");
  request.WriteString(std::optional<std::string>(""));
  request._Write(Hex("99aabbcc"), 1, 2);
  EXPECT_EQ(ToHex(request.Content()), wire);
  EXPECT_EQ(ToHex(request.Body()), wire.substr(14));

  TypeParam reply(Hex(wire));
  EXPECT_EQ(reply.OpCode(), 0x1234);
  EXPECT_TRUE(reply.ReadBool());
  EXPECT_EQ(reply.ReadInt8(), -2);
  EXPECT_EQ(reply.ReadUInt8(), 200);
  EXPECT_EQ(reply.ReadByte(), 7);
  EXPECT_EQ(reply.ReadInt16(), -2);
  EXPECT_EQ(reply.ReadUInt16(), 65000);
  EXPECT_EQ(reply.ReadInt32(), 258);
  EXPECT_EQ(reply.ReadUInt32(), 4000000000);
  EXPECT_EQ(reply.ReadInt64(), -3);
  EXPECT_EQ(reply.ReadUInt64(), 0x8000000000000005);
  EXPECT_EQ(reply.ReadFloat(), 1.5f);
  EXPECT_EQ(reply.ReadDouble(), 1.0);
  EXPECT_EQ(reply.ReadString(), "héllo");
  EXPECT_EQ(reply.ReadString(), "");
  EXPECT_EQ(ToHex(reply.ReadBytes(2)), "aabb");
}

TYPED_TEST(EitherPacket, ReadsZeroPastTheEndAndConsumesNothing) {
  TypeParam reply(
      Hex("87010000000000"
          "0100ff"
          "030041"));
  EXPECT_EQ(reply.ReadString(), "\uFFFD");
  EXPECT_EQ(reply.ReadInt32(), 0);
  EXPECT_EQ(ToHex(reply.ReadBytes(4)), "00000000");
  EXPECT_THROW(reply.ReadBytes(0xFFFFFFFF), ArgumentOutOfRangeError);
  EXPECT_EQ(reply.ReadString(), std::string(3, '\0'));
  EXPECT_EQ(reply.ReadString(), "");
  EXPECT_EQ(ToHex(reply.LeftBuf()), "41");

  reply.SetPosRead(std::numeric_limits<std::uint32_t>::max() - 1);
  EXPECT_EQ(reply.ReadInt64(), 0);
  EXPECT_TRUE(reply.LeftBuf().empty());
}

TYPED_TEST(EitherPacket, ShorterThanItsHeaderIsEmptyAndCanBeReused) {
  for (const char* bytes : {"", "870102"}) {
    TypeParam packet(Hex(bytes));
    EXPECT_EQ(packet.OpCode(), 0);
    EXPECT_EQ(packet.ReqIdx(), 0u);
    EXPECT_EQ(packet.BodySize(), 0u);
    EXPECT_TRUE(packet.Body().empty());
    EXPECT_EQ(packet.ReadByte(), 0);

    packet.SetReqIdx(9);
    packet.WriteByte(1);
    packet.Clear();
    EXPECT_EQ(ToHex(packet.Content()), "87000009000000");
  }
}

TEST(ByteBuffer, AtLeastDoublesAndAdoptsWithoutACopy) {
  for (const auto& [capacity, written, grown] : {std::tuple{4u, 4u, 4u}, {4u, 5u, 8u}, {10u, 25u, 25u}}) {
    ByteBuffer buffer(capacity);
    buffer.WriteBuf(Bytes(written));
    EXPECT_EQ(buffer.Buffer().size(), grown);
  }

  Bytes bytes = Hex("0102");
  const std::uint8_t* const memory = bytes.data();
  ByteBuffer buffer(std::move(bytes));
  EXPECT_EQ(buffer.Buffer().data(), memory);
  buffer.WriteBuf(buffer.Content());
  EXPECT_EQ(ToHex(buffer.Content()), "01020102");
}

TEST(ByteBuffer, RefusesWhatLiesOutOfBoundsAndStaysAsItWas) {
  ByteBuffer buffer(Hex("ff0102030405"), 1, 5);
  Bytes two(2);
  EXPECT_THROW(buffer.Clear(6), ArgumentOutOfRangeError);
  EXPECT_THROW(buffer._Read(two, 3), ArgumentOutOfRangeError);
  EXPECT_THROW(buffer._Write(two, std::numeric_limits<std::size_t>::max(), 2), ArgumentOutOfRangeError);
  EXPECT_THROW(buffer.WriteString(std::string(65536, 'x')), ArgumentOutOfRangeError);
  EXPECT_THROW(buffer.WriteString(std::optional<std::string>()), ArgumentError);
  EXPECT_THROW(ByteBuffer::Utility::WriteInt16ToBuffer(1, two, 1), ArgumentOutOfRangeError);
  EXPECT_THROW(ByteBuffer::Utility::GetIntFromBuffer(two, 0), ArgumentOutOfRangeError);
  for (const std::int32_t position : {-1, 2, std::numeric_limits<std::int32_t>::max()}) {
    buffer.SetPos(position, 7);
    EXPECT_EQ(buffer.GetPos(position), 0u);
  }
  EXPECT_EQ(ToHex(buffer.LeftBuf()), "0102030405");

  buffer.SetPos(1, 258);
  EXPECT_EQ(buffer.GetPos(0), 0x00010201u);
  two = {9, 9};
  buffer._Read(two, 1);
  EXPECT_EQ(ToHex(two), "0100");
}

TEST(ByteBuffer, ReadsTaggedValues) {
  using Attr = ByteBuffer::Attr;
  const std::tuple<std::uint8_t, const char*, Attr> rows[] = {
      {0, "02", true},
      {1, "ff", std::int8_t{-1}},
      {2, "feff", std::int16_t{-2}},
      {3, "fdffffff", std::int32_t{-3}},
      {4, "ff", std::uint8_t{255}},
      {5, "0201", std::uint16_t{258}},
      {6, "02010000", std::uint32_t{258}},
      {7, "0000c03f", 1.5f},
      {8, "000000000000f03f", 1.0},
      {9, "010041", std::string("A")},
      {11, "0000c03f00000040", Vector2(1.5f, 2)},
      {12, "00", false},
  };
  for (const auto& [tag, bytes, value] : rows) {
    ByteBuffer buffer(Hex(bytes));
    EXPECT_TRUE(buffer.ReadByTypeId(tag) == value && buffer.LeftBuf().empty()) << int{tag};
  }
  EXPECT_THAT([] { ByteBuffer().ReadByTypeId(10); },
              ThrowsMessage<FormatError>(testing::StrEq("NetPack: unkown type when reading data 10")));
  EXPECT_THROW(ByteBuffer().ReadByTypeId(13), FormatError);
}

TEST(ByteBuffer, UnzipsTextsAndChecksTheirCountFirst) {
  EXPECT_EQ(ByteBuffer(Hex("1a000000" + kZippedHello)).ReadStringZipped(), "héllo");
  EXPECT_THROW(ByteBuffer(Hex("ffffffff" + kZippedHello)).ReadStringZipped(), io::CompressionError);
  EXPECT_THROW(ByteBuffer(Hex("020000001f8b")).ReadStringZipped(), io::CompressionError);

  using Zip = ByteBuffer::ZipHelper;
  EXPECT_EQ(Zip::GZipDecompressString("H4sIAAAAAAACA8s4vDInJx8ANoI7ngYAAAA="), "héllo");
  EXPECT_EQ(Zip::GZipDecompressString(Zip::GZipCompressString("你好")), "你好");
  EXPECT_EQ(Zip::GZipCompressString("") + Zip::GZipDecompressString(""), "");
}

TEST(NetPack, TakesTheHeaderOfAnother) {
  NetPack packet;
  packet.WriteInt32(1);
  packet.ResetHead(NetPack(Hex("0088020005000000aa"), 1, 8));
  EXPECT_EQ(ToHex(packet.Content()), "88020005000000");
  EXPECT_EQ(packet.Type(), NetPack::TYPE_UDP);
  EXPECT_EQ(packet.GetReqKey(), 0x0000000200000005u);
}

TEST(NetData, WritesAnAbsentTextAsEmptyAndKeepsItsVersionOffTheWire) {
  test::TestHub hub;
  NetData::NetPack packet;
  packet.SetVersion(3);
  packet.SetNetPackType(NetData::NetPack::BANPACKETTYPE);
  packet.WriteString(std::optional<std::string>());
  EXPECT_EQ(ToHex(packet.Pack()), "fe0000000000000000");
  EXPECT_EQ(ToHex(packet.Header()), "fe000000000000");
  EXPECT_THAT(hub.Console().Errors(), ElementsAre(HasSubstr("WriteString is null")));
}

TEST(NetData, FactoryMakesTheLastKindThatIsAPacket) {
  struct Versioned : NetData::NetPack {
    explicit Versioned(std::uint16_t size) : NetPack(size) { SetVersion(2); }
  };
  test::TestHub hub;
  auto& factory = NetData::NetPackFactory::Instance();
  EXPECT_EQ(factory.Create()->Buffer().size(), 71u);
  EXPECT_EQ(factory.Create(Hex("870d0000000000"))->OpCode(), 13);
  EXPECT_EQ(factory.Create(Hex("00870e0000000000"), 1, 7)->OpCode(), 14);

  factory.Inject<Versioned>();
  factory.Inject<NetPack>();
  EXPECT_THAT(hub.Console().Errors(), ElementsAre(HasSubstr("NetPackFactory get no concrete INetPack")));
  EXPECT_EQ(factory.Create(16)->Version(), 2);
  EXPECT_THROW(factory.Create(Bytes(7)), ArgumentError);
}

TEST(DecodeReply, HeedsTheTwoPrefixes) {
  const auto decode = [](const std::string& reply) {
    std::string logged;
    const auto packet = Net::DecodeReply<NetPack>(
        Hex(reply), [](ByteView member) { return io::Decompress(member); },
        [&](std::string_view error) { logged = error; });
    return packet ? ToHex(packet->Content()) : logged;
  };
  EXPECT_EQ(decode("00000080" + kZippedPacket), "870100000000002a");
  EXPECT_EQ(decode("ffffffff"), "...ReLogin...");
  EXPECT_EQ(decode("ffffffff01"), "...ReLogin...");
  for (const char* plain : {"", "ffffff", "80000000aa"}) EXPECT_EQ(decode(plain), plain);
  EXPECT_THROW(decode("000000801f8b"), io::CompressionError);
}

}  // namespace
}  // namespace Orvalis::RPC
