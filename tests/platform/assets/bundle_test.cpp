/*
 * Checks the bundle format by having Python and OpenSSL build files independently of the C++
 * writer and comparing the bytes. A fixture method runs a script in a temporary folder, which
 * leaves the bundle, its head and the head's digest there for tests to read, cut or damage. The
 * signed fixture signs that head, appends the signature and keeps the keys. Signed files then go
 * through two readers, one that opens a file and one that is fed pieces as a download is, and both
 * must refuse the same things.
 */
#include "orvalis/platform/assets/content/bundle.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <optional>

#include "orvalis/base/crypto/digest.h"
#include "orvalis/base/crypto/ed25519.h"
#include "orvalis/base/text/encoding.h"
#include "tests/support/shell.h"
#include "tests/support/temp_folder.h"
#include "tools/pack/bundle_writer.h"

namespace Orvalis::assets {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class Bundles : public testing::Test {
 protected:
  /// Writes a bundle with Python, from an expression for its entries and one for its contents: of version 1 without a
  /// number, of version 2 with a number alone, and of version 3 with a number and the game and version it is for.
  std::string Handmade(const std::string& index, const std::string& contents,
                       std::optional<std::uint64_t> sequence = std::nullopt,
                       const std::optional<BundleTarget>& target = std::nullopt) {
    // Seven letters and a version byte are followed by the index's length in four little-endian
    // bytes and, from version 2 on, the number in eight. The fixed part thus takes 7 + 1 + 4 = 12
    // bytes in version 1 and 20 in the later ones.
    std::string header =
        sequence ? fmt::format("b'ORVBNDL\\x0{}' + struct.pack('<IQ', len(index), {})", target ? 3 : 2, *sequence)
                 : "b'ORVBNDL\\x01' + struct.pack('<I', len(index))";
    if (target) {
      // The names travel as hexadecimal digits, so that Chinese text or a byte such as 0xff
      // reaches Python unchanged; name() then puts a two-byte count of bytes, not characters,
      // before each.
      header += fmt::format(" + name(bytes.fromhex('{}')) + name(bytes.fromhex('{}'))",
                            text::ToHex(AsBytes(target->Game)), text::ToHex(AsBytes(target->Version)));
    }
    // A size given to entry() replaces the true length while the digest stays that of the data,
    // which lets a test claim contents that are not there. head.bin ends with the index, so a
    // signature over it covers the contents only through the digests in their entries.
    io::ReplaceFile(folder / "make.py", R"(
import hashlib, struct
def name(text): return struct.pack('<H', len(text)) + text
def entry(address, file, data, size=None):
    return name(address) + name(file) + struct.pack('<Q', size or len(data)) + hashlib.sha256(data).digest()
index = )" + index + R"(
head = )" + header + R"( + index
open('head.bin', 'wb').write(head)
open('head.sha256', 'wb').write(hashlib.sha256(head).digest())
open('test.bundle', 'wb').write(head + )" + contents +
                                            ")");
    test::RunShell(folder.Path(), "python3 make.py");
    return io::ReadTextFile(path);
  }

  std::string TwoTexts(std::optional<std::uint64_t> sequence = std::nullopt,
                       const std::optional<BundleTarget>& target = std::nullopt) {
    return Handmade("entry(b'hello', b'a.txt', b'Hello') + entry(b'code', b'b.bytes', bytes(300))",
                    "b'Hello' + bytes(300)", sequence, target);
  }

  test::TempFolder folder;
  const std::filesystem::path path = folder / "test.bundle";
};

TEST_F(Bundles, TheWriterAndTheReaderKeepToTheLayout) {
  const std::string expected = TwoTexts();
  io::ReplaceFile(folder / "a", "Hello");
  io::ReplaceFile(folder / "b", Bytes(300));
  tools::WriteBundle(folder / "written", {{{"hello", "a.txt", folder / "a"}, {"code", "b.bytes", folder / "b"}}});
  EXPECT_EQ(io::ReadTextFile(folder / "written"), expected);

  // In an unsigned bundle, bytes after the contents are ignored. The bundle is opened before its
  // file is replaced, and its reads must still get the old contents.
  io::ReplaceFile(path, expected + "a trailer");
  const Bundle bundle(path);
  io::ReplaceFile(path, "a newer file of the same name");
  EXPECT_EQ(bundle.Read("hello")->As<TextAsset>()->Text(), "Hello");
  EXPECT_EQ(*bundle.Read("code")->Content(), Bytes(300));
  EXPECT_FALSE(bundle.Read("a.txt"));
}

TEST_F(Bundles, RefusesAFileThatIsCutAnywhere) {
  for (const auto& [sequence, target] :
       std::initializer_list<std::pair<std::optional<std::uint64_t>, std::optional<BundleTarget>>>{
           {std::nullopt, std::nullopt}, {1, std::nullopt}, {1, BundleTarget{"demo", "1.0"}}}) {
    // The bundle is written once per case and then only shrunk, since growing a file would fill it
    // with zeros. Version 1 has a header of 12, an index of 54 + 55 and contents of 305 bytes, 426
    // in all, so its sizes run from 425 down to 0.
    for (std::size_t size = TwoTexts(sequence, target).size(); size-- > 0;) {
      std::filesystem::resize_file(path, size);
      EXPECT_THROW(Bundle{path}, FormatError) << size;
    }
  }
  EXPECT_THROW(Bundle{folder / "missing"}, io::IoError);
}

TEST_F(Bundles, NeverGivesWrongBytesWhicheverByteIsChanged) {
  const std::string good = Handmade("entry(b'hello', b'a.txt', b'Hello')", "b'Hello'");
  for (std::size_t at = 0; at < good.size(); ++at) {
    std::string bad = good;
    bad[at] ^= '\x81';
    io::ReplaceFile(path, bad);
    try {
      const auto asset = Bundle(path).Read("hello");
      // A changed address makes the asset unfindable, and a changed file name goes unnoticed
      // because no digest covers it without a signature. Other changes have to end in a
      // FormatError.
      EXPECT_TRUE(!asset || (asset->File() != "a.txt" && AsText(*asset->Content()) == "Hello")) << at;
    } catch (const FormatError& error) {
      EXPECT_THAT(error.Message(), HasSubstr("test.bundle"));
    }
  }
}

TEST_F(Bundles, RefusesAnIndexThatLies) {
  // The sizes in the first case, 1 and 2**64 - 1, add up to 0 in 64 bits, so a plain sum would
  // seem to fit the two bytes of contents. The third case lacks the last byte of its digest, and
  // the fourth is one byte over 16 MiB.
  for (const auto& [index, problem] : std::initializer_list<std::pair<std::string, std::string>>{
           {"entry(b'a', b'a', b'x') + entry(b'b', b'b', b'y', 2**64 - 1)", "cut short"},
           {"entry(b'a', b'a', b'x') * 2", "twice"},
           {"entry(b'a', b'a', b'x')[:-1]", "inside an entry"},
           {"bytes(2**24 + 1)", "too large"}}) {
    Handmade(index, "b'xx'");
    EXPECT_THAT([&] { Bundle{path}; }, ThrowsMessage<FormatError>(HasSubstr(problem))) << index;
  }
}

// The keys are empty until SignedTwoTexts has run, and another call replaces them along with the
// file, so a test must make its bundle before it checks a signature against publicKey.
class SignedBundles : public Bundles {
 protected:
  /// Signs the bundle's head with a key of OpenSSL's making, as the format says; without a number, or with a number
  /// but no game and version, as bundles were signed before.
  std::string SignedTwoTexts(std::optional<std::uint64_t> sequence = kSequence,
                             const std::optional<BundleTarget>& target = kTarget) {
    const std::string bundle = TwoTexts(sequence, target);
    // Signs the head.bin that TwoTexts has just written. The raw Ed25519 keys are the last 32
    // bytes of their DER forms, and -rawin signs the head itself rather than taking it for a
    // finished digest.
    test::RunShell(folder.Path(),
                   "openssl genpkey -algorithm ed25519 -out key.pem && "
                   "openssl pkey -in key.pem -outform DER | tail -c 32 > private.bin && "
                   "openssl pkey -in key.pem -pubout -outform DER | tail -c 32 > public.bin && "
                   "openssl pkeyutl -sign -rawin -inkey key.pem -in head.bin -out signature.bin");
    publicKey = io::ReadFile(folder / "public.bin");
    privateKey = io::ReadFile(folder / "private.bin");
    const std::string signedBundle = bundle + io::ReadTextFile(folder / "signature.bin");
    io::ReplaceFile(path, signedBundle);
    return signedBundle;
  }

  /// What the download's check makes of the bytes, fed in pieces of `piece` bytes.
  BundleStamp Check(std::string_view bytes, std::size_t piece, const SignedBundleRules& rules = {}) const {
    return Check(bytes, piece, publicKey, rules);
  }
  static BundleStamp Check(std::string_view bytes, std::size_t piece, ByteView key,
                           const SignedBundleRules& rules = {}) {
    SignedBundleCheck check("test.bundle", Bytes(key.begin(), key.end()), rules);
    for (std::size_t at = 0; at < bytes.size(); at += piece) check.Add(AsBytes(bytes.substr(at, piece)));
    check.Finish();
    return check.Stamp().value();
  }

  // No two of its bytes are equal, so a number read or written in the wrong byte order cannot
  // match.
  static constexpr std::uint64_t kSequence = 0x0102030405060708;
  // The game's four characters are 12 bytes of UTF-8, so with Handmade's 20 fixed bytes the header
  // takes 20 + 2 + 12 + 2 + 3 = 39. This must stay before kHeaderSize, which reads it during
  // initialization.
  static inline const BundleTarget kTarget{"月下群山", "1.0"};
  /// The header of a bundle for `kTarget`, up to its index.
  static inline const std::size_t kHeaderSize =
      Bundle::kNumberedHeaderSize + 2 + kTarget.Game.size() + 2 + kTarget.Version.size();
  Bytes publicKey;
  Bytes privateKey;
};

TEST_F(SignedBundles, TheWriterTheReaderAndTheCheckKeepToTheLayout) {
  const std::string expected = SignedTwoTexts();
  io::ReplaceFile(folder / "a", "Hello");
  io::ReplaceFile(folder / "b", Bytes(300));
  // Ed25519 signatures are deterministic, so the same key and head must give the very bytes that
  // OpenSSL made.
  tools::WriteSignedBundle(folder / "written", {{{"hello", "a.txt", folder / "a"}, {"code", "b.bytes", folder / "b"}}},
                           privateKey, kSequence, kTarget);
  EXPECT_EQ(io::ReadTextFile(folder / "written"), expected);

  const BundleStamp stamp{.Sequence = kSequence, .Digest = io::ReadFile(folder / "head.sha256")};
  const Bundle bundle(path, publicKey);
  EXPECT_EQ(bundle.Read("hello")->As<TextAsset>()->Text(), "Hello");
  EXPECT_EQ(bundle.Stamp(), stamp);
  EXPECT_EQ(bundle.HeaderTarget(), kTarget);
  EXPECT_EQ(*Bundle(path).Read("code")->Content(), Bytes(300)) << "a signed bundle is a bundle";
  EXPECT_FALSE(Bundle(path).Stamp()) << "nothing vouches for it";
  // Small pieces split numbers, names and the signature across calls, which must not alter the
  // outcome.
  for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{64}, expected.size()}) {
    EXPECT_EQ(Check(expected, piece), stamp) << piece;
  }
}

TEST_F(SignedBundles, RefuseABundleOutsideTheirRules) {
  const std::string good = SignedTwoTexts();
  const Bytes digest = io::ReadFile(folder / "head.sha256");
  const Bytes otherDigest = crypto::Digest(crypto::DigestAlgorithm::Sha256, digest);
  // MaxSize counts the whole file with its signature: 39 + 109 + 305 + 64 = 517 bytes, so 516 is
  // too little, and 40 is exceeded by the index already. A floor refuses lower numbers, takes
  // higher ones whatever their digest, and takes an equal one only with the same digest.
  const struct {
    const char* Case;
    SignedBundleRules Rules;
    const char* Problem;  // Empty where the bundle is taken.
  } cases[] = {
      {"as large as allowed", {.MaxSize = good.size()}, ""},
      {"a byte larger", {.MaxSize = good.size() - 1}, "larger than the"},
      {"larger than its header and index", {.MaxSize = 40}, "larger than the 40 bytes"},
      {"the same bundle", {.Floor = BundleStamp{kSequence, digest}}, ""},
      {"a newer one", {.Floor = BundleStamp{kSequence - 1, otherDigest}}, ""},
      {"an older one", {.Floor = BundleStamp{kSequence + 1, digest}}, "is lower than"},
      {"as old, with other contents", {.Floor = BundleStamp{kSequence, otherDigest}}, "which has other contents"},
      {"for its game and version", {.Target = kTarget}, ""},
      {"for another version",
       {.Target = BundleTarget{kTarget.Game, "1.1"}},
       R"(it is for game "月下群山" version "1.0", not for game "月下群山" version "1.1")"},
      {"for another game", {.Target = BundleTarget{"demo", "1.0"}}, R"(not for game "demo" version "1.0")"},
  };
  for (const auto& [name, rules, problem] : cases) {
    SCOPED_TRACE(name);
    if (*problem) {
      EXPECT_THAT([&] { Bundle(path, publicKey, rules); }, ThrowsMessage<FormatError>(HasSubstr(problem)));
      EXPECT_THAT([&] { Check(good, 9, rules); }, ThrowsMessage<FormatError>(HasSubstr(problem)));
    } else {
      EXPECT_NO_THROW(Bundle(path, publicKey, rules));
      EXPECT_NO_THROW(Check(good, 9, rules));
    }
  }
}

TEST_F(SignedBundles, RefuseOnesSignedInAnOlderFormatButReadThemUnsigned) {
  for (const auto& [sequence, problem] : std::initializer_list<std::pair<std::optional<std::uint64_t>, std::string>>{
           {std::nullopt, "no sequence number"}, {kSequence, "names no game and version"}}) {
    SCOPED_TRACE(problem);
    // Each round signs with a fresh key and keeps it, so the signature is right and the refusal is
    // due to the missing field alone.
    const std::string old = SignedTwoTexts(sequence, std::nullopt);
    EXPECT_THAT([&] { Bundle(path, publicKey); }, ThrowsMessage<FormatError>(HasSubstr(problem)));
    EXPECT_THAT([&] { Check(old, 4); }, ThrowsMessage<FormatError>(HasSubstr(problem)));
    EXPECT_EQ(Bundle(path).Read("hello")->As<TextAsset>()->Text(), "Hello");
    EXPECT_EQ(Bundle(path).HeaderSequence(), sequence);
    EXPECT_FALSE(Bundle(path).HeaderTarget());
  }
}

TEST_F(SignedBundles, RefuseOneForAnotherGameAsSoonAsItsHeaderArrives) {
  const std::string good = SignedTwoTexts();
  // No byte of the index, contents or signature is passed, so the refusal has to come from Add.
  const std::string header = good.substr(0, kHeaderSize);
  SignedBundleCheck check("test.bundle", publicKey, {.Target = BundleTarget{"demo", "1.0"}});
  EXPECT_THAT([&] { check.Add(AsBytes(header)); }, ThrowsMessage<FormatError>(HasSubstr("not for game \"demo\"")));

  // A game or a version that is no text is refused before any rule, also unsigned.
  Handmade("entry(b'a', b'a', b'x')", "b'x'", 1, BundleTarget{"\xff", "1.0"});
  EXPECT_THAT([&] { Bundle{path}; }, ThrowsMessage<FormatError>(HasSubstr("no UTF-8 text")));
}

TEST_F(SignedBundles, RefuseAnIndexThatClaimsMoreThanAllowedBeforeItsContents) {
  // Its contents never come: the claim alone is refused.
  SignedBundleCheck check("test.bundle", publicKey, {.MaxSize = 1 << 20});
  const std::string head = Handmade("entry(b'huge', b'h', b'', 2**40)", "b''", 1, kTarget);
  EXPECT_THAT([&] { check.Add(AsBytes(head)); }, ThrowsMessage<FormatError>(HasSubstr("larger than the 1048576")));

  SignedBundleCheck early("test.bundle", publicKey, {.MaxSize = 1 << 20});
  // An index of 2**21 bytes is over the limit of 2**20 set here, yet far below the 2**24 + 1 that
  // is refused without rules, so it is this rule that must speak.
  const std::string header = Handmade("bytes(2**21)", "b''", 1, kTarget).substr(0, kHeaderSize);
  EXPECT_THAT([&] { early.Add(AsBytes(header)); }, ThrowsMessage<FormatError>(HasSubstr("larger than the")))
      << "the index that the header announces is larger already";
}

TEST_F(SignedBundles, RefuseEveryChangeAndEveryOtherSigner) {
  const std::string good = SignedTwoTexts();
  for (std::size_t at = 0; at < good.size(); ++at) {
    std::string bad = good;
    bad[at] ^= '\x81';
    EXPECT_THROW(Check(bad, 5), FormatError) << at;
    io::ReplaceFile(path, bad);
    // Opening does not read the contents, so damage there shows only on a read; both assets are
    // read to reach all content bytes.
    EXPECT_THROW(
        {
          const Bundle bundle(path, publicKey);
          bundle.Read("hello");
          bundle.Read("code");
        },
        FormatError)
        << at;
  }

  const Bytes stranger = crypto::GenerateEd25519KeyPair().PublicKey;
  const std::string unsigned_ = good.substr(0, good.size() - Bundle::kSignatureSize);
  // With the whole signature gone, or just one of its 64 bytes, the bundle counts as unsigned; a
  // byte too many is a different error.
  for (const auto& [bytes, key, problem] : std::initializer_list<std::tuple<std::string, ByteView, std::string>>{
           {good, stranger, "signature of the expected key"},
           {unsigned_, publicKey, "not signed"},
           {good.substr(0, good.size() - 1), publicKey, "not signed"},
           {good + "x", publicKey, "follows its signature"}}) {
    SCOPED_TRACE(problem);
    io::ReplaceFile(path, bytes);
    EXPECT_THAT([&] { Bundle(path, key); }, ThrowsMessage<FormatError>(HasSubstr(problem)));
    EXPECT_THAT([&] { Check(bytes, 3, key); }, ThrowsMessage<FormatError>(HasSubstr(problem)));
  }
}

TEST_F(Bundles, ReadsOnlyTheAssetThatIsAskedFor) {
  // A sparse file, far larger than any memory that the test could get.
  constexpr std::uint64_t kHuge = std::uint64_t{1} << 36;
  // Python writes only the header and index; resizing then adds the contents as zeros, 64 GiB for
  // the first asset and four bytes for the second, whose digest is that of four zeros.
  const auto size = Handmade("entry(b'huge', b'h', b'', 2**36) + entry(b'last', b'l', bytes(4))", "b''").size();
  std::filesystem::resize_file(path, size + kHuge + 4);

  const Bundle bundle(path);
  EXPECT_EQ(*bundle.Read("last")->Content(), Bytes(4));

  // The sizes were checked on opening, so a file that shrinks by one byte afterwards fails as a
  // read and not as a bad format.
  std::filesystem::resize_file(path, size + kHuge + 3);
  EXPECT_THROW(bundle.Read("last"), io::IoError);
}

}  // namespace
}  // namespace Orvalis::assets
