#pragma once

#include <cstddef>
#include <memory>

#include "orvalis/base/bytes.h"
#include "orvalis/base/error.h"

namespace Orvalis::io {

/// Compressed data is damaged, cut short, or expands beyond the permitted size.
struct CompressionError : Error {
  using Error::Error;
};

enum class CompressionFormat {
  /// RFC 1952. Members that follow one another read as one stream.
  Gzip,
  /// RFC 1950, which HTTP calls "deflate". Reading also takes the bare RFC 1951 data that some servers send instead.
  Deflate,
};

enum class CompressionLevel { Default, Fastest };

inline constexpr std::size_t kDefaultDecompressLimit = std::size_t{256} * 1024 * 1024;

Bytes Compress(ByteView data, CompressionFormat format = CompressionFormat::Gzip,
               CompressionLevel level = CompressionLevel::Default);

/// Throws `CompressionError`, also for empty input and as soon as the result would exceed `limit` bytes.
Bytes Decompress(ByteView data, CompressionFormat format = CompressionFormat::Gzip,
                 std::size_t limit = kDefaultDecompressLimit);

/// Compresses data that comes in pieces.
class Deflater {
 public:
  explicit Deflater(CompressionFormat format = CompressionFormat::Gzip,
                    CompressionLevel level = CompressionLevel::Default);
  Deflater(Deflater&&) noexcept;
  Deflater& operator=(Deflater&&) noexcept;
  ~Deflater();

  /// Takes all of `input` and appends whatever is ready to `output`.
  void Deflate(ByteView input, Bytes& output);

  /// Appends the rest of the stream. Nothing can be added afterwards.
  void Finish(Bytes& output);

 private:
  struct Stream;
  std::unique_ptr<Stream> stream_;
};

/// Decompresses data that comes in pieces, in constant memory and only as fast as the caller asks:
///
///     while (const std::size_t count = inflater.Inflate(chunk, buffer)) Use(std::span(buffer).first(count));
class Inflater {
 public:
  explicit Inflater(CompressionFormat format = CompressionFormat::Gzip);
  Inflater(Inflater&&) noexcept;
  Inflater& operator=(Inflater&&) noexcept;
  ~Inflater();

  /// Fills the front of `output`, which must not be empty, and drops what it used from the front of `input`. Returns
  /// the number of bytes written. Only 0 means that the input is spent: output can be pending while `input` is empty.
  /// Bytes behind the end of the stream are skipped. Throws `CompressionError` for damaged data.
  std::size_t Inflate(ByteView& input, std::span<std::uint8_t> output);

  /// Call when no more input will come and `Inflate` has returned 0. Throws `CompressionError` if the stream was cut
  /// short or never began.
  void Finish() const;

 private:
  struct Stream;
  std::unique_ptr<Stream> stream_;
};

}  // namespace Orvalis::io
