#include "orvalis/platform/assets/content/bundle.h"

#include <fmt/core.h>

#include <utility>

#include "orvalis/base/crypto/digest.h"

namespace Orvalis::assets {
namespace {

constexpr std::size_t kHeaderSize = Bundle::kMagic.size() + 1 + 4;
constexpr std::size_t kSha256Size = 32;

[[noreturn]] void Refuse(const io::InputFile& file, std::string_view problem) {
  throw FormatError(fmt::format("{} is not a usable bundle: {}.", file.Path().string(), problem));
}

/// Reads one stretch of the file field by field, and never past its end.
class Fields {
 public:
  Fields(const io::InputFile& file, std::uint64_t offset, std::size_t size) : file_(file) {
    if (offset + size > file.Size()) Refuse(file, "it is cut short");
    bytes_ = file.Read(offset, size);
  }

  bool AtEnd() const { return position_ == bytes_.size(); }

  std::string_view Take(std::size_t count) {
    if (count > bytes_.size() - position_) Refuse(file_, "its index ends inside an entry");
    return AsText(bytes_).substr(std::exchange(position_, position_ + count), count);
  }

  std::uint64_t Number(std::size_t width) {
    std::uint64_t number = 0;
    const ByteView digits = AsBytes(Take(width));
    for (std::size_t i = 0; i < width; ++i) number |= std::uint64_t{digits[i]} << (8 * i);
    return number;
  }

  std::string Name() { return std::string(Take(Number(2))); }

 private:
  const io::InputFile& file_;
  Bytes bytes_;
  std::size_t position_ = 0;
};

}  // namespace

Bundle::Bundle(std::filesystem::path path) : file_(std::move(path)) { ReadIndex(ReadHeader()); }

std::size_t Bundle::ReadHeader() const {
  Fields header(file_, 0, kHeaderSize);
  if (header.Take(kMagic.size()) != kMagic) Refuse(file_, "it is another kind of file");
  if (header.Number(1) != kVersion) Refuse(file_, "its version is unknown");
  const std::size_t indexSize = header.Number(4);
  if (indexSize > kMaxIndexSize) Refuse(file_, "its index is too large");
  return indexSize;
}

void Bundle::ReadIndex(std::size_t size) {
  Fields index(file_, kHeaderSize, size);
  for (std::uint64_t offset = kHeaderSize + size; !index.AtEnd();) {
    std::string address = index.Name();
    Entry entry{
        .File = index.Name(), .Offset = offset, .Size = index.Number(8), .Sha256 = ToBytes(index.Take(kSha256Size))};
    if (entry.Size > file_.Size() - offset) Refuse(file_, "it is cut short");
    offset += entry.Size;
    if (!entries_.emplace(std::move(address), std::move(entry)).second) Refuse(file_, "it has an address twice");
  }
}

std::shared_ptr<const Asset> Bundle::Read(std::string_view address) const {
  const auto found = entries_.find(address);
  if (found == entries_.end()) return nullptr;

  const Entry& entry = found->second;
  Bytes content = file_.Read(entry.Offset, entry.Size);
  if (crypto::Digest(crypto::DigestAlgorithm::Sha256, content) != entry.Sha256) {
    Refuse(file_, fmt::format("\"{}\" is damaged", address));
  }
  return std::make_shared<Asset>(entry.File, std::move(content));
}

}  // namespace Orvalis::assets
