#include "orvalis/net/rpc/packet/buffer_core.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Orvalis::Net {
namespace {

constexpr std::size_t kMaxSize = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t kMaxZeros = 1024 * 1024;

std::size_t CheckedSize(std::size_t size) {
  if (size > kMaxSize) throw ArgumentOutOfRangeError("A buffer holds less than 4 GiB.");
  return size;
}

}  // namespace

BufferCore::BufferCore(Bytes content) : store_(std::move(content)), writePos_(CheckedSize(store_.size())) {}

BufferCore& BufferCore::operator=(BufferCore&& other) noexcept {
  store_ = std::exchange(other.store_, {});
  readPos_ = std::exchange(other.readPos_, 0);
  writePos_ = std::exchange(other.writePos_, 0);
  return *this;
}

Bytes BufferCore::TakeContent() && {
  store_.resize(writePos_);
  Clear();
  return std::exchange(store_, {});
}

Bytes BufferCore::CopyFrom(std::uint64_t position) const {
  if (position >= writePos_) return {};
  const ByteView rest = Content().subspan(position);
  return {rest.begin(), rest.end()};
}

void BufferCore::Clear(std::uint32_t position) {
  if (position > store_.size()) throw ArgumentOutOfRangeError("The position lies beyond the buffer's capacity.");
  readPos_ = writePos_ = position;
}

Bytes BufferCore::Grown(std::size_t size) const {
  Bytes grown(std::clamp(2 * store_.size(), CheckedSize(size), kMaxSize));
  std::ranges::copy(Content(), grown.begin());
  return grown;
}

void BufferCore::_Reserve(std::size_t size) {
  if (size > store_.size()) store_ = Grown(size);
}

void BufferCore::GrowAndWrite(ByteView bytes) {
  Bytes grown = Grown(writePos_ + bytes.size());
  std::ranges::copy(bytes, grown.begin() + writePos_);  // They may lie in the old store, so that goes last.
  store_ = std::move(grown);
  writePos_ += bytes.size();
}

void BufferCore::ThrowTextTooLong() { throw ArgumentOutOfRangeError("A string field holds at most 65,535 bytes."); }

void BufferCore::_Read(std::span<std::uint8_t> destination, std::size_t size) {
  const auto front = Slice(destination, 0, CheckedSize(size));
  std::ranges::fill(destination, 0);
  if (const auto bytes = Consume(static_cast<std::uint32_t>(size))) std::ranges::copy(*bytes, front.begin());
}

Bytes BufferCore::ReadBytes(std::uint32_t length) {
  if (const std::optional<ByteView> bytes = Consume(length)) return {bytes->begin(), bytes->end()};
  if (length > kMaxZeros) throw ArgumentOutOfRangeError("The length reaches far beyond the buffer's content.");
  return Bytes(length);
}

}  // namespace Orvalis::Net
