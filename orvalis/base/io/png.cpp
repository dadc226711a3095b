#include "orvalis/base/io/png.h"

#include <zlib.h>

#include <array>

#include "orvalis/base/io/compression.h"

namespace Orvalis::io {
namespace {

constexpr std::string_view kSignature = "\x89PNG\r\n\x1A\n";
/// 8 bits to a channel, RGB, deflate, filters by row, not interlaced.
constexpr std::array<std::uint8_t, 5> kFormat = {8, 2, 0, 0, 0};
constexpr std::array<std::uint8_t, 1> kUnfilteredRow = {0};

void Append(Bytes& target, ByteView bytes) { target.insert(target.end(), bytes.begin(), bytes.end()); }

void AppendBigEndian(Bytes& target, std::size_t number) {
  for (const int shift : {24, 16, 8, 0}) target.push_back(static_cast<std::uint8_t>(number >> shift));
}

void AppendChunk(Bytes& file, std::string_view type, ByteView data) {
  AppendBigEndian(file, data.size());
  const std::size_t start = file.size();
  Append(file, AsBytes(type));
  Append(file, data);
  AppendBigEndian(file, crc32_z(0, &file[start], file.size() - start));
}

Bytes CompressRows(ByteView rgb, std::size_t rowSize) {
  Bytes compressed;
  Deflater deflater(CompressionFormat::Deflate);
  for (; !rgb.empty(); rgb = rgb.subspan(rowSize)) {
    deflater.Deflate(kUnfilteredRow, compressed);
    deflater.Deflate(rgb.first(rowSize), compressed);
  }
  deflater.Finish(compressed);
  return compressed;
}

}  // namespace

Bytes EncodePng(int width, int height, ByteView rgb) {
  const std::size_t rowSize = std::size_t{3} * width;
  if (width < 1 || height < 1 || rgb.size() != rowSize * height) {
    throw ArgumentError("The pixels do not make a picture of that size.");
  }

  Bytes header;
  AppendBigEndian(header, width);
  AppendBigEndian(header, height);
  Append(header, kFormat);

  Bytes file = ToBytes(kSignature);
  AppendChunk(file, "IHDR", header);
  AppendChunk(file, "IDAT", CompressRows(rgb, rowSize));
  AppendChunk(file, "IEND", {});
  return file;
}

}  // namespace Orvalis::io
