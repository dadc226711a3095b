/*
 * Reads bundles, from an open file or piece by piece as they arrive, and throws when layout,
 * digests, signature or rules do not hold. Both ways share the parsers of header and index and the
 * checks of the rules. The header gives the size of the index, and the index the sizes of the
 * contents, from which follow each asset's place and that of the signature. The signature is
 * checked over header and index alone; contents are held against the digests in the index.
 */
#include "orvalis/platform/assets/content/bundle.h"

#include <fmt/core.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "orvalis/base/crypto/digest.h"
#include "orvalis/base/crypto/ed25519.h"
#include "orvalis/base/text/unicode.h"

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
    // Compares with what is left instead of adding to position_, so a huge count cannot overflow.
    if (count > bytes_.size() - position_) Refuse(name_, "its index ends inside an entry");
    return AsText(bytes_).substr(std::exchange(position_, position_ + count), count);
  }

  // The lowest byte comes first: 34 12 in hexadecimal gives 0x1234. A width above 8 would shift
  // past the 64 bits.
  std::uint64_t Number(std::size_t width) {
    std::uint64_t number = 0;
    const ByteView digits = AsBytes(Take(width));
    for (std::size_t i = 0; i < width; ++i) number |= std::uint64_t{digits[i]} << (8 * i);
    return number;
  }

  std::string Name() { return std::string(Take(Number(2))); }

  /// A name that must be UTF-8, since messages quote it.
  std::string Text() {
    std::string text = Name();
    if (!text::IsValidUtf8(text)) Refuse(name_, "the game or the version that it is for is no UTF-8 text");
    return text;
  }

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

struct Header {
  std::size_t Size = 0;
  std::size_t IndexSize = 0;
  std::optional<std::uint64_t> Sequence;
  std::optional<BundleTarget> Target;
};

/// The size of the whole header, as far as its first bytes in `start` tell; there are `Bundle::kHeaderSize` of them at
/// least. Where the texts of version 3 have not all arrived, the answer is how many bytes tell more: ask again with
/// that many, until the answer is the number of bytes given.
std::size_t HeaderSize(std::string_view name, ByteView start) {
  Fields fields(name, start.first(Bundle::kHeaderSize));
  if (fields.Take(Bundle::kMagic.size()) != Bundle::kMagic) Refuse(name, "it is another kind of file");
  switch (fields.Number(1)) {
    case Bundle::kVersion:
      return Bundle::kHeaderSize;
    case Bundle::kNumberedVersion:
      return Bundle::kNumberedHeaderSize;
    case Bundle::kSignedVersion:
      break;
    default:
      Refuse(name, "its version is unknown");
  }
  // The game, then the version, each after its length.
  std::size_t size = Bundle::kNumberedHeaderSize;
  // For the game "demo" and the version "1.0", 12 bytes give the answer 22, 22 give 28, 28 give
  // 31, and 31 give 31, which is the whole header.
  for (int text = 0; text < 2; ++text) {
    if (start.size() < size + 2) return size + 2;
    size += 2 + Fields(name, start.subspan(size, 2)).Number(2);
  }
  return size;
}

/// `bytes` hold at least the whole header.
Header ReadHeader(std::string_view name, ByteView bytes) {
  Header header{.Size = HeaderSize(name, bytes)};
  Fields fields(name, bytes.first(header.Size));
  fields.Take(Bundle::kMagic.size());
  const std::uint64_t version = fields.Number(1);
  header.IndexSize = fields.Number(4);
  if (header.IndexSize > Bundle::kMaxIndexSize) Refuse(name, "its index is too large");
  if (version >= Bundle::kNumberedVersion) header.Sequence = fields.Number(8);
  // Braced initialisers run from left to right, so the game is taken before the version, as they
  // lie in the file.
  if (version >= Bundle::kSignedVersion) header.Target = BundleTarget{.Game = fields.Text(), .Version = fields.Text()};
  return header;
}

/// The header of a file that holds at least the header and the index that it announces.
Header ReadHeader(std::string_view name, const io::InputFile& file) {
  std::size_t size = Bundle::kHeaderSize;
  // Each round reads again from the start, with the size last asked for, until the answer stops
  // growing: one round for version 1, two for version 2.
  for (std::size_t read = 0; read < size;) {
    if (file.Size() < size) Refuse(name, "it is cut short");
    read = size;
    size = HeaderSize(name, file.Read(0, read));
  }
  const Header header = ReadHeader(name, file.Read(0, size));
  if (header.IndexSize > file.Size() - header.Size) Refuse(name, "it is cut short");
  return header;
}

// An entry takes 44 bytes plus its two names, so "a/b" with the file "b.txt" takes 52. The entries
// must fill the index exactly, since Take refuses one that runs over its end.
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

/// A signature vouches for the order of bundles only through their numbers, and for whom they are only through the
/// game and the version that they name. Gives the number.
std::uint64_t RequireSignedHeader(std::string_view name, const Header& header) {
  if (!header.Sequence) Refuse(name, "it has no sequence number, which a signed bundle needs");
  if (!header.Target) Refuse(name, "it names no game and version, which a signed bundle needs");
  return *header.Sequence;
}

/// A size that does not fit is refused anyway.
std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
  // The test subtracts because the sum itself could wrap: 10 added to the maximum less 5 would
  // give 4, and so small a total would pass RequireSize.
  return b > std::numeric_limits<std::uint64_t>::max() - a ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

void RequireSize(std::string_view name, std::uint64_t size, const SignedBundleRules& rules) {
  if (size > rules.MaxSize) Refuse(name, fmt::format("it is larger than the {} bytes allowed", rules.MaxSize));
}

void RequireTarget(std::string_view name, const BundleTarget& target, const SignedBundleRules& rules) {
  if (!rules.Target || target == *rules.Target) return;
  Refuse(name, fmt::format("it is for game {:?} version {:?}, not for game {:?} version {:?}", target.Game,
                           target.Version, rules.Target->Game, rules.Target->Version));
}

// With a floor of 7, a 6 is refused and an 8 passes. Another 7 passes if its digest is the same,
// so the bundle already taken can be opened again.
void RequireNotOlder(std::string_view name, const BundleStamp& stamp, const SignedBundleRules& rules) {
  if (!rules.Floor) return;
  if (stamp.Sequence < rules.Floor->Sequence) {
    Refuse(name, fmt::format("its number {} is lower than {}, that of one already taken", stamp.Sequence,
                             rules.Floor->Sequence));
  }
  // A floor without a digest knows the number alone, of a bundle in an earlier format.
  if (stamp.Sequence == rules.Floor->Sequence && !rules.Floor->Digest.empty() && stamp.Digest != rules.Floor->Digest) {
    Refuse(name, fmt::format("its number {} is that of one already taken, which has other contents", stamp.Sequence));
  }
}

}  // namespace

// Checks the layout only; an asset's digest is not compared until Read.
Bundle::Bundle(std::filesystem::path path) : file_(std::move(path)) {
  const Header header = ReadHeader(file_.Path().string(), file_);
  ReadIndex(file_.Read(header.Size, header.IndexSize), header.Size + header.IndexSize);
  headerSequence_ = header.Sequence;
  headerTarget_ = header.Target;
}

Bundle::Bundle(std::filesystem::path path, ByteView publicKey, const SignedBundleRules& rules)
    : file_(std::move(path)) {
  const std::string name = file_.Path().string();
  RequireSize(name, file_.Size(), rules);
  // The header and the index are read at once, so that the bytes that are verified are the ones that are used.
  const Header announced = ReadHeader(name, file_);
  RequireSignedHeader(name, announced);
  const Bytes head = file_.Read(0, announced.Size + announced.IndexSize);
  const Header header = ReadHeader(name, head);
  // The head was cut to the sizes of the first read. If it now announces others, index and
  // signature would be sought in the wrong places.
  if (header.Size != announced.Size || header.IndexSize != announced.IndexSize) {
    Refuse(name, "it changed while it was read");
  }

  // The index has to be parsed before it is verified, since only the sizes in it tell where the
  // signature starts.
  const std::uint64_t end = ReadIndex(ByteView(head).subspan(header.Size), head.size());
  // ReadIndex keeps the end within the file, so the difference cannot wrap round. With 40 bytes
  // left the bundle counts as unsigned; with 65, something follows the signature.
  if (file_.Size() - end < kSignatureSize) throw SignatureError(fmt::format("{} is not signed.", name));
  if (file_.Size() - end > kSignatureSize) Refuse(name, "something follows its signature");
  RequireSignature(name, head, file_.Read(end, kSignatureSize), publicKey);

  headerSequence_ = header.Sequence;
  headerTarget_ = header.Target;
  BundleStamp stamp{.Sequence = RequireSignedHeader(name, header),
                    .Digest = crypto::Digest(DigestAlgorithm::Sha256, head)};
  // Judged after the signature, so a bundle with a wrong one is reported as that and not by what
  // it claims to be.
  RequireTarget(name, *header.Target, rules);
  RequireNotOlder(name, stamp, rules);
  stamp_ = std::move(stamp);
}

std::uint64_t Bundle::ReadIndex(ByteView index, std::uint64_t offset) {
  const std::string name = file_.Path().string();
  assets::ReadIndex(name, index, [&](IndexEntry read) {
    // The offset never passes the end of the file, so the difference cannot wrap round. After a
    // head of 100 bytes, assets of 30, 0 and 50 bytes start at 100, 130 and 130, and the result is
    // 180.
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
  // Taken of the bytes in memory, so the asset holds exactly what was checked, whatever happens to
  // the file.
  if (crypto::Digest(DigestAlgorithm::Sha256, content) != entry.Sha256) {
    Refuse(file_.Path().string(), fmt::format("\"{}\" is damaged", address));
  }
  return std::make_shared<Asset>(entry.File, std::move(content));
}

// Passes through four stages: the header until HeaderRead, the index until HeadRead, the contents
// while Current is short of the last entry's end, then the signature. Each step cuts what it took
// off the front of the piece and leaves the rest to the next.
struct SignedBundleCheck::State {
  /// Whether more of `Head` is expected.
  bool ReadingHead() const { return !HeadRead; }

  // Takes no more than Wanted, so no content gets into Head, over which the signature is checked.
  // The loop is there because a part can be whole without another byte, as an empty index is right
  // after its header.
  void AddToHead(ByteView& piece) {
    const std::size_t taken = std::min(Wanted - Head.size(), piece.size());
    Head.insert(Head.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(taken));
    piece = piece.subspan(taken);
    while (!HeadRead && Head.size() == Wanted) TakeHeadPart();
  }

  /// Judges each part of the head as soon as it is whole, and says how much more is wanted.
  void TakeHeadPart() {
    if (HeaderRead) return TakeIndex();
    Wanted = HeaderSize(Name, Head);
    if (Wanted == Head.size()) TakeHeader();
  }

  void TakeHeader() {
    const Header header = ReadHeader(Name, Head);
    Sequence = RequireSignedHeader(Name, header);
    RequireTarget(Name, *header.Target, Rules);
    // The least that the whole bundle can measure: a header of 31 bytes and an index of 52 make
    // 147 with the signature.
    RequireSize(Name, header.Size + header.IndexSize + Bundle::kSignatureSize, Rules);
    IndexStart = header.Size;
    Wanted = header.Size + header.IndexSize;
    HeaderRead = true;
  }

  void TakeIndex() {
    // Serves only to find an address twice. Entries keeps the order of the index, in which the
    // contents arrive.
    std::set<std::string> addresses;
    std::uint64_t size = Head.size() + Bundle::kSignatureSize;
    assets::ReadIndex(Name, ByteView(Head).subspan(IndexStart), [&](IndexEntry entry) {
      if (!addresses.insert(entry.Address).second) Refuse(Name, "it has an address twice");
      size = SaturatingAdd(size, entry.Size);
      Entries.push_back(std::move(entry));
    });
    RequireSize(Name, size, Rules);
    Stamp = BundleStamp{.Sequence = Sequence, .Digest = crypto::Digest(DigestAlgorithm::Sha256, Head)};
    RequireNotOlder(Name, *Stamp, Rules);
    HeadRead = true;
    SkipEmpty();
  }

  void AddToContents(ByteView& piece) {
    IndexEntry& entry = Entries[Current];
    // If the asset lacks 10 bytes and the piece has 25, 10 are taken and 15 stay for what follows.
    // The minimum is formed in 64 bits, so a large size is not cut short first.
    const std::size_t taken = static_cast<std::size_t>(std::min<std::uint64_t>(entry.Size - Filled, piece.size()));
    Digester.Add(piece.first(taken));
    piece = piece.subspan(taken);
    Filled += taken;
    if (Filled < entry.Size) return;
    // The same Digester goes on with the next asset, so this relies on Finish leaving it empty.
    if (Digester.Finish() != entry.Sha256) Refuse(Name, fmt::format("\"{}\" is damaged", entry.Address));
    ++Current;
    Filled = 0;
    SkipEmpty();
  }

  // Leaves Current at an asset that has bytes or past the last one, so AddToContents can always
  // take something. As nothing was added to Digester, Finish gives the digest of no bytes.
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
  SignedBundleRules Rules;
  Bytes Head;
  std::vector<IndexEntry> Entries;
  crypto::Digester Digester{DigestAlgorithm::Sha256};
  Bytes Signature;
  std::optional<BundleStamp> Stamp;

  // The length that Head must reach before TakeHeadPart looks at it again.
  std::size_t Wanted = Bundle::kHeaderSize;
  bool HeaderRead = false;
  bool HeadRead = false;
  std::size_t IndexStart = 0;
  std::uint64_t Sequence = 0;
  std::size_t Current = 0;
  std::uint64_t Filled = 0;
};

SignedBundleCheck::SignedBundleCheck(std::string name, Bytes publicKey, SignedBundleRules rules)
    : state_(std::make_unique<State>(
          State{.Name = std::move(name), .Key = std::move(publicKey), .Rules = std::move(rules)})) {}
// Defaulted here and not in the header, since the unique_ptr needs the complete State to delete
// it.
SignedBundleCheck::SignedBundleCheck(SignedBundleCheck&&) noexcept = default;
SignedBundleCheck& SignedBundleCheck::operator=(SignedBundleCheck&&) noexcept = default;
SignedBundleCheck::~SignedBundleCheck() = default;

void SignedBundleCheck::Add(ByteView piece) {
  State& state = *state_;
  // Each round takes at least one byte, so the loop ends, and a piece may span several stages or
  // stop in the middle of one.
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
  // Tells a missing or partial signature from a wrong one, which the verification below reports.
  if (state.Signature.size() < Bundle::kSignatureSize) {
    throw SignatureError(fmt::format("{} is not signed.", state.Name));
  }
  RequireSignature(state.Name, state.Head, state.Signature, state.Key);
}

// TakeIndex sets it before it judges the floor, so it can be there even though Add threw.
std::optional<BundleStamp> SignedBundleCheck::Stamp() const { return state_->Stamp; }

}  // namespace Orvalis::assets
