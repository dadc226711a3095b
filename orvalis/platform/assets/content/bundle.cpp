#include "orvalis/platform/assets/content/bundle.h"

#include <fmt/core.h>

#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "orvalis/base/crypto/digest.h"
#include "orvalis/base/crypto/ed25519.h"

namespace Orvalis::assets {
namespace {

using crypto::DigestAlgorithm;

constexpr std::size_t kSha256Size = 32;

[[noreturn]] void Refuse(std::string_view name, std::string_view problem) {
  throw FormatError(fmt::format("{} is not a usable bundle: {}.", name, problem));
}

/// Reads bytes in memory field by field, and never past their end.
class Fields {
 public:
  Fields(std::string_view name, ByteView bytes) : name_(name), bytes_(bytes) {}

  bool AtEnd() const { return position_ == bytes_.size(); }

  std::string_view Take(std::size_t count) {
    if (count > bytes_.size() - position_) Refuse(name_, "its index ends inside an entry");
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
  std::string_view name_;
  ByteView bytes_;
  std::size_t position_ = 0;
};

struct IndexEntry {
  std::string Address;
  std::string File;
  std::uint64_t Size = 0;
  Bytes Sha256;
};

/// The size of the index that follows the header.
std::size_t ReadHeader(std::string_view name, ByteView header) {
  Fields fields(name, header.first(Bundle::kHeaderSize));
  if (fields.Take(Bundle::kMagic.size()) != Bundle::kMagic) Refuse(name, "it is another kind of file");
  if (fields.Number(1) != Bundle::kVersion) Refuse(name, "its version is unknown");
  const std::size_t indexSize = fields.Number(4);
  if (indexSize > Bundle::kMaxIndexSize) Refuse(name, "its index is too large");
  return indexSize;
}

void ReadIndex(std::string_view name, ByteView index, const std::function<void(IndexEntry)>& each) {
  for (Fields fields(name, index); !fields.AtEnd();) {
    IndexEntry entry{.Address = fields.Name(), .File = fields.Name()};
    entry.Size = fields.Number(8);
    entry.Sha256 = ToBytes(fields.Take(kSha256Size));
    each(std::move(entry));
  }
}

void RequireSignature(std::string_view name, ByteView head, ByteView signature, ByteView publicKey) {
  if (!crypto::VerifyEd25519(head, signature, publicKey)) {
    throw SignatureError(fmt::format("{} does not bear the signature of the expected key.", name));
  }
}

}  // namespace

Bundle::Bundle(std::filesystem::path path) : file_(std::move(path)) {
  if (file_.Size() < kHeaderSize) Refuse(file_.Path().string(), "it is cut short");
  const std::size_t indexSize = ReadHeader(file_.Path().string(), file_.Read(0, kHeaderSize));
  if (indexSize > file_.Size() - kHeaderSize) Refuse(file_.Path().string(), "it is cut short");
  ReadIndex(file_.Read(kHeaderSize, indexSize), kHeaderSize + indexSize);
}

Bundle::Bundle(std::filesystem::path path, ByteView publicKey) : file_(std::move(path)) {
  const std::string name = file_.Path().string();
  if (file_.Size() < kHeaderSize) Refuse(name, "it is cut short");
  // The header and the index are read at once, so that the bytes that are verified are the ones that are used.
  const std::size_t indexSize = ReadHeader(name, file_.Read(0, kHeaderSize));
  if (indexSize > file_.Size() - kHeaderSize) Refuse(name, "it is cut short");
  const Bytes head = file_.Read(0, kHeaderSize + indexSize);
  if (ReadHeader(name, head) != indexSize) Refuse(name, "it changed while it was read");

  const std::uint64_t end = ReadIndex(ByteView(head).subspan(kHeaderSize), head.size());
  if (file_.Size() - end < kSignatureSize) throw SignatureError(fmt::format("{} is not signed.", name));
  if (file_.Size() - end > kSignatureSize) Refuse(name, "something follows its signature");
  RequireSignature(name, head, file_.Read(end, kSignatureSize), publicKey);
}

std::uint64_t Bundle::ReadIndex(ByteView index, std::uint64_t offset) {
  const std::string name = file_.Path().string();
  assets::ReadIndex(name, index, [&](IndexEntry read) {
    if (read.Size > file_.Size() - offset) Refuse(name, "it is cut short");
    Entry entry{.File = std::move(read.File), .Offset = offset, .Size = read.Size, .Sha256 = std::move(read.Sha256)};
    offset += entry.Size;
    if (!entries_.emplace(std::move(read.Address), std::move(entry)).second) Refuse(name, "it has an address twice");
  });
  return offset;
}

std::shared_ptr<const Asset> Bundle::Read(std::string_view address) const {
  const auto found = entries_.find(address);
  if (found == entries_.end()) return nullptr;

  const Entry& entry = found->second;
  Bytes content = file_.Read(entry.Offset, entry.Size);
  if (crypto::Digest(DigestAlgorithm::Sha256, content) != entry.Sha256) {
    Refuse(file_.Path().string(), fmt::format("\"{}\" is damaged", address));
  }
  return std::make_shared<Asset>(entry.File, std::move(content));
}

struct SignedBundleCheck::State {
  /// Whether more of `Head` is expected.
  bool ReadingHead() const { return !HeadRead; }

  void AddToHead(ByteView& piece) {
    const std::size_t wanted = (HeaderRead ? Bundle::kHeaderSize + IndexSize : Bundle::kHeaderSize) - Head.size();
    const std::size_t taken = std::min(wanted, piece.size());
    Head.insert(Head.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(taken));
    piece = piece.subspan(taken);
    if (Head.size() < Bundle::kHeaderSize) return;
    if (!HeaderRead) {
      IndexSize = ReadHeader(Name, Head);
      HeaderRead = true;
    }
    if (Head.size() == Bundle::kHeaderSize + IndexSize) {
      std::set<std::string> addresses;
      assets::ReadIndex(Name, ByteView(Head).subspan(Bundle::kHeaderSize), [&](IndexEntry entry) {
        if (!addresses.insert(entry.Address).second) Refuse(Name, "it has an address twice");
        Entries.push_back(std::move(entry));
      });
      HeadRead = true;
      SkipEmpty();
    }
  }

  void AddToContents(ByteView& piece) {
    IndexEntry& entry = Entries[Current];
    const std::size_t taken = static_cast<std::size_t>(std::min<std::uint64_t>(entry.Size - Filled, piece.size()));
    Digester.Add(piece.first(taken));
    piece = piece.subspan(taken);
    Filled += taken;
    if (Filled < entry.Size) return;
    if (Digester.Finish() != entry.Sha256) Refuse(Name, fmt::format("\"{}\" is damaged", entry.Address));
    ++Current;
    Filled = 0;
    SkipEmpty();
  }

  void SkipEmpty() {
    while (Current < Entries.size() && Entries[Current].Size == 0) {
      if (Digester.Finish() != Entries[Current].Sha256) Refuse(Name, "an empty asset is damaged");
      ++Current;
    }
  }

  void AddToSignature(ByteView& piece) {
    if (Signature.size() + piece.size() > Bundle::kSignatureSize) Refuse(Name, "something follows its signature");
    Signature.insert(Signature.end(), piece.begin(), piece.end());
    piece = {};
  }

  std::string Name;
  Bytes Key;
  Bytes Head;
  std::vector<IndexEntry> Entries;
  crypto::Digester Digester{DigestAlgorithm::Sha256};
  Bytes Signature;

  bool HeaderRead = false;
  bool HeadRead = false;
  std::size_t IndexSize = 0;
  std::size_t Current = 0;
  std::uint64_t Filled = 0;
};

SignedBundleCheck::SignedBundleCheck(std::string name, Bytes publicKey)
    : state_(std::make_unique<State>(State{.Name = std::move(name), .Key = std::move(publicKey)})) {}
SignedBundleCheck::SignedBundleCheck(SignedBundleCheck&&) noexcept = default;
SignedBundleCheck& SignedBundleCheck::operator=(SignedBundleCheck&&) noexcept = default;
SignedBundleCheck::~SignedBundleCheck() = default;

void SignedBundleCheck::Add(ByteView piece) {
  State& state = *state_;
  while (!piece.empty()) {
    if (state.ReadingHead()) {
      state.AddToHead(piece);
    } else if (state.Current < state.Entries.size()) {
      state.AddToContents(piece);
    } else {
      state.AddToSignature(piece);
    }
  }
}

void SignedBundleCheck::Finish() {
  const State& state = *state_;
  if (state.ReadingHead() || state.Current < state.Entries.size()) Refuse(state.Name, "it is cut short");
  if (state.Signature.size() < Bundle::kSignatureSize) {
    throw SignatureError(fmt::format("{} is not signed.", state.Name));
  }
  RequireSignature(state.Name, state.Head, state.Signature, state.Key);
}

}  // namespace Orvalis::assets
