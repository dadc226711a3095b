/*
 * Compresses and decompresses with zlib, piece by piece through Deflater and Inflater, or at once
 * through Compress and Decompress. Both classes keep a z_stream and pass it to Step, which moves
 * the input and output views past what one call used. Finish must come last: for a Deflater it
 * writes what zlib still holds back, for an Inflater it checks that the data was complete.
 */
#include "orvalis/base/io/compression.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>
#include <new>

namespace Orvalis::io {
namespace {

// zlib chooses the wrapping by the sign and size of the window.
constexpr int kGzipWindow = MAX_WBITS + 16;
constexpr int kZlibWindow = MAX_WBITS;
constexpr int kBareWindow = -MAX_WBITS;

constexpr int kMemoryLevel = 8;
constexpr std::uint8_t kGzipFirstByte = 0x1F;

using Piece = std::array<std::uint8_t, std::size_t{16} * 1024>;

int WindowOf(CompressionFormat format) { return format == CompressionFormat::Gzip ? kGzipWindow : kZlibWindow; }

// Read as bare data, this byte would open a stored block with a padding bit set, which no compressor writes.
bool OpensZlibHeader(std::uint8_t first) { return (first & 0x8F) == Z_DEFLATED; }

// zlib counts in uInt, so a larger view is offered in parts, and the callers' loops come back for
// the rest.
uInt Clamp(std::size_t size) {
  return static_cast<uInt>(std::min<std::size_t>(size, std::numeric_limits<uInt>::max()));
}

/// Makes one call of `deflate` or `inflate`, and moves both views past what it used.
int Step(z_stream& zlib, int (*operation)(z_streamp, int), int flush, ByteView& input,
         std::span<std::uint8_t>& output) {
  zlib.next_in = input.data();
  zlib.avail_in = Clamp(input.size());
  zlib.next_out = output.data();
  zlib.avail_out = Clamp(output.size());
  const int status = operation(&zlib, flush);
  if (status == Z_MEM_ERROR) throw std::bad_alloc();
  input = input.subspan(Clamp(input.size()) - zlib.avail_in);
  output = output.subspan(Clamp(output.size()) - zlib.avail_out);
  return status;
}

}  // namespace

// Lives on the heap because zlib's state points back to its z_stream, so moving a Deflater must
// not move the stream.
struct Deflater::Stream {
  z_stream zlib{};

  ~Stream() { deflateEnd(&zlib); }

  void Run(ByteView input, int flush, Bytes& output) {
    Piece piece;
    std::span<std::uint8_t> room;
    // A piece filled to the end may mean that zlib has more to give, so only one with room left
    // ends the loop.
    do {
      room = piece;
      // deflate reports this when Deflate is called after Finish. Z_BUF_ERROR only means that
      // there was nothing to do, and is let pass.
      if (Step(zlib, deflate, flush, input, room) == Z_STREAM_ERROR) {
        throw InvalidOperationError("The compressed stream is already finished.");
      }
      output.insert(output.end(), piece.data(), room.data());
    } while (room.empty() || !input.empty());
  }
};

Deflater::Deflater(CompressionFormat format, CompressionLevel level) : stream_(std::make_unique<Stream>()) {
  const int effort = level == CompressionLevel::Fastest ? Z_BEST_SPEED : Z_DEFAULT_COMPRESSION;
  if (deflateInit2(&stream_->zlib, effort, Z_DEFLATED, WindowOf(format), kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::bad_alloc();
  }
}

Deflater::Deflater(Deflater&&) noexcept = default;
Deflater& Deflater::operator=(Deflater&&) noexcept = default;
Deflater::~Deflater() = default;

void Deflater::Deflate(ByteView input, Bytes& output) { stream_->Run(input, Z_NO_FLUSH, output); }
void Deflater::Finish(Bytes& output) { stream_->Run({}, Z_FINISH, output); }

struct Inflater::Stream {
  // The first byte leads from BeforeStart to Inside, and the end of a member to AfterMember. From
  // there another gzip member leads Inside again; anything else leads to AfterEnd, where the rest
  // of the input is ignored.
  enum class Position { BeforeStart, Inside, AfterMember, AfterEnd };

  CompressionFormat format = CompressionFormat::Gzip;
  Position position = Position::BeforeStart;
  z_stream zlib{};

  ~Stream() { inflateEnd(&zlib); }

  /// Decides by its first byte what follows the start or a complete member.
  void Enter(std::uint8_t first) {
    const bool gzip = format == CompressionFormat::Gzip;
    if (position == Position::BeforeStart || (position == Position::AfterMember && gzip && first == kGzipFirstByte)) {
      // For zlib data that starts with 0x78, 0x78 & 0x8F is 0x08 and the zlib window is used; 0x4B
      // gives 0x0B and is read as bare data.
      inflateReset2(&zlib, gzip || OpensZlibHeader(first) ? WindowOf(format) : kBareWindow);
      position = Position::Inside;
    } else {
      position = Position::AfterEnd;
    }
  }

  void Run(ByteView& input, std::span<std::uint8_t>& output) {
    // Z_BUF_ERROR means that input or room ran out, which is no damage; Finish finds data that was
    // cut short.
    const int status = Step(zlib, inflate, Z_NO_FLUSH, input, output);
    if (status == Z_STREAM_END) {
      position = Position::AfterMember;
    } else if (status != Z_OK && status != Z_BUF_ERROR) {
      throw CompressionError(std::string("The compressed data is damaged: ") + (zlib.msg ? zlib.msg : zError(status)));
    }
  }
};

Inflater::Inflater(CompressionFormat format) : stream_(std::make_unique<Stream>()) {
  stream_->format = format;
  if (inflateInit2(&stream_->zlib, WindowOf(format)) != Z_OK) throw std::bad_alloc();
}

Inflater::Inflater(Inflater&&) noexcept = default;
Inflater& Inflater::operator=(Inflater&&) noexcept = default;
Inflater::~Inflater() = default;

std::size_t Inflater::Inflate(ByteView& input, std::span<std::uint8_t> output) {
  using enum Stream::Position;
  // A result of 0 tells the caller that nothing is left, so it must not come from a lack of room.
  if (output.empty()) throw ArgumentError("There is no room for the decompressed data.");

  std::span<std::uint8_t> room = output;
  // Runs at least once even without input, since zlib may still hold output that did not fit
  // before.
  do {
    if (stream_->position != Inside && !input.empty()) stream_->Enter(input.front());
    if (stream_->position == Inside) {
      stream_->Run(input, room);
    } else {
      input = {};
    }
  } while (!input.empty() && !room.empty());
  return output.size() - room.size();
}

void Inflater::Finish() const {
  using enum Stream::Position;
  if (stream_->position == BeforeStart || stream_->position == Inside) {
    throw CompressionError("The compressed data ends too early.");
  }
}

Bytes Compress(ByteView data, CompressionFormat format, CompressionLevel level) {
  Bytes result;
  Deflater deflater(format, level);
  deflater.Deflate(data, result);
  deflater.Finish(result);
  return result;
}

Bytes Decompress(ByteView data, CompressionFormat format, std::size_t limit) {
  Bytes result;
  Inflater inflater(format);
  Piece piece;
  while (const std::size_t count = inflater.Inflate(data, piece)) {
    // Subtracting cannot wrap, as the result never exceeds the limit, while adding could overflow
    // with a huge limit. With a limit of 20000, a second piece of 16384 is more than the 3616
    // left.
    if (count > limit - result.size()) {
      throw CompressionError("The compressed data expands to more than " + std::to_string(limit) + " bytes.");
    }
    result.insert(result.end(), piece.data(), piece.data() + count);
  }
  inflater.Finish();
  return result;
}

}  // namespace Orvalis::io
