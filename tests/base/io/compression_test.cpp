/*
 * Checks decompression and compression, both in one call and as a stream. The samples to read come
 * from another tool, and Python reads back what the `Deflater` writes, so a mistake that reader
 * and writer share would still show. Other tests cut, damage or inflate data beyond a limit and
 * expect a `CompressionError`.
 */
#include "orvalis/base/io/compression.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

#include "orvalis/base/io/file.h"
#include "tests/support/shell.h"
#include "tests/support/temp_folder.h"

namespace Orvalis::io {
namespace {

using namespace std::literals;
using enum CompressionFormat;

// Compressed by Python's gzip and zlib modules.
const std::string kText = "to be or not to be, to be or not to be";
// The `sv` suffix keeps the zero bytes; a plain literal would end at the first of them, after
// three bytes.
const std::string kGzip{
    "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\x2b\xc9\x57\x48\x4a\x55\xc8\x2f\x52\xc8\xcb\x2f\x51\x28\x01\x71"
    "\x74\x20\x14\x8a\x18\x00\x00\xc7\x91\x8b\x26\x00\x00\x00"sv};
const std::string kZlib{
    "\x78\x9c\x2b\xc9\x57\x48\x4a\x55\xc8\x2f\x52\xc8\xcb\x2f\x51\x28\x01\x71\x74\x20\x14\x8a\x18\x00\xf6\x0e"
    "\x0c\x99"sv};
// The deflate data alone: 6 is the two-byte zlib header in front plus the four-byte checksum at
// the end.
const std::string kBare = kZlib.substr(2, kZlib.size() - 6);

// Feeds at most `inSize` bytes at a time and drains them through a buffer of `outSize` bytes.
// `Inflate` moves `chunk` past what it has read and returns how many bytes it wrote, so zero means
// that it needs more input.
std::string InflateInPieces(std::string_view data, CompressionFormat format, std::size_t inSize, std::size_t outSize) {
  Inflater inflater(format);
  Bytes buffer(outSize);
  std::string result;
  for (std::size_t at = 0; at < data.size(); at += inSize) {
    ByteView chunk = AsBytes(data.substr(at, inSize));
    while (const std::size_t count = inflater.Inflate(chunk, buffer)) result += AsText(buffer).substr(0, count);
    // The next piece replaces `chunk`, so bytes still left in it would be lost.
    EXPECT_TRUE(chunk.empty());
  }
  inflater.Finish();
  return result;
}

TEST(Inflater, ReadsEveryWrappingHoweverInputAndOutputAreCut) {
  const struct {
    const char* name;
    CompressionFormat format;
    std::string data, expected;
  } cases[] = {
      {"gzip", Gzip, kGzip, kText},
      {"two members", Gzip, kGzip + kGzip, kText + kText},
      {"padded", Gzip, kGzip + "\0\0\x1f"s, kText},
      {"zlib", Deflate, kZlib, kText},
      {"bare", Deflate, kBare, kText},
  };
  for (const auto& [name, format, data, expected] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Decompress(AsBytes(data), format), ToBytes(expected));
    for (const std::size_t inSize : {1, 7, 1000}) {
      // The text is 38 bytes long, so that size fills the buffer exactly and the call after it
      // must return zero.
      for (const std::size_t outSize : {1, 5, 38, 1000}) {
        EXPECT_EQ(InflateInPieces(data, format, inSize, outSize), expected) << inSize << " in, " << outSize << " out";
      }
    }
  }
}

TEST(Inflater, ReportsACutAtAnyByte) {
  // The sizes run from 0 to one byte short of the whole, so empty input is an error too.
  for (const auto& [format, data] : {std::pair{Gzip, kGzip}, {Deflate, kZlib}, {Deflate, kBare}}) {
    for (std::size_t size = 0; size < data.size(); ++size) {
      EXPECT_THROW(Decompress(AsBytes(data).first(size), format), CompressionError) << size;
    }
  }
  // The 15 bytes are the ten-byte header of a second member and five bytes more: a begun member
  // must not pass for padding.
  EXPECT_THROW(Decompress(AsBytes(kGzip + kGzip.substr(0, 15))), CompressionError);
}

TEST(Inflater, ReportsDamage) {
  std::string wrongChecksum = kGzip;
  // A gzip member ends with a four-byte checksum and a four-byte length. The fifth byte from the
  // end is the last of the checksum, so the text and its length are still right.
  wrongChecksum[wrongChecksum.size() - 5] ^= 1;
  for (const std::string& data : {wrongChecksum, kZlib, kText}) {
    EXPECT_THROW(Decompress(AsBytes(data)), CompressionError);
  }
}

TEST(Inflater, HoldsBackABomb) {
  constexpr std::size_t kSize = 4 << 20;
  const Bytes bomb = Compress(Bytes(kSize));
  // The limit is inclusive: output of exactly `kSize` bytes passes, and a limit one byte lower
  // throws.
  EXPECT_EQ(Decompress(bomb, Gzip, kSize).size(), kSize);
  EXPECT_THROW(Decompress(bomb, Gzip, kSize - 1), CompressionError);

  ByteView input = bomb;
  std::array<std::uint8_t, 100> buffer;
  EXPECT_EQ(Inflater().Inflate(input, buffer), buffer.size());
  // One call with a small buffer must leave most of the input unread, and not take it all in at
  // once.
  EXPECT_GT(input.size(), bomb.size() / 2);
}

TEST(Deflater, WritesWhatAnotherToolReads) {
  std::minstd_rand random(1);
  Bytes data(200'000);
  // Sixteen random letters need about four bits each, so the data shrinks but has few long
  // repeats. The fixed seed gives the same data on each run.
  for (std::uint8_t& byte : data) byte = static_cast<std::uint8_t>('a' + random() % 16);

  Bytes streamed;
  Deflater deflater(Gzip, CompressionLevel::Fastest);
  for (std::size_t at = 0; at < data.size(); at += 1000) deflater.Deflate(ByteView(data).subspan(at, 1000), streamed);
  deflater.Finish(streamed);
  // Shows that the level takes effect: the fastest one must give a larger result.
  EXPECT_GT(streamed.size(), Compress(data).size());
  EXPECT_THROW(deflater.Deflate(data, streamed), InvalidOperationError);

  const test::TempFolder folder;
  // Python reads the file through `<in`, relative to the folder, and uses the binary streams so
  // that no byte is changed as text.
  const auto readWith = [&](const std::string& module, const Bytes& compressed) {
    ReplaceFile(folder / "in", compressed);
    return ToBytes(
        test::RunShell(folder.Path(), "python3 -c 'import sys, " + module + " as m; " +
                                          "sys.stdout.buffer.write(m.decompress(sys.stdin.buffer.read()))' <in"));
  };
  EXPECT_EQ(readWith("gzip", streamed), data);
  EXPECT_EQ(readWith("zlib", Compress(data, Deflate)), data);
  // Empty input still gives a complete gzip member, which holds nothing.
  EXPECT_EQ(readWith("gzip", Compress({})), Bytes());
}

}  // namespace
}  // namespace Orvalis::io
