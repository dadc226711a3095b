#include "orvalis/platform/assets/content/bundle.h"

#include <gmock/gmock.h>

#include "orvalis/base/crypto/ed25519.h"
#include "tests/support/shell.h"
#include "tests/support/temp_folder.h"
#include "tools/pack/bundle_writer.h"

namespace Orvalis::assets {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class Bundles : public testing::Test {
 protected:
  /// Writes a bundle with Python, from an expression for its entries and one for its contents.
  std::string Handmade(const std::string& index, const std::string& contents) {
    io::ReplaceFile(folder / "make.py", R"(
import hashlib, struct
def name(text): return struct.pack('<H', len(text)) + text
def entry(address, file, data, size=None):
    return name(address) + name(file) + struct.pack('<Q', size or len(data)) + hashlib.sha256(data).digest()
index = )" + index + R"(
head = b'ORVBNDL\x01' + struct.pack('<I', len(index)) + index
open('head.bin', 'wb').write(head)
open('test.bundle', 'wb').write(head + )" + contents +
                                            ")");
    test::RunShell(folder.Path(), "python3 make.py");
    return io::ReadTextFile(path);
  }

  std::string TwoTexts() {
    return Handmade("entry(b'hello', b'a.txt', b'Hello') + entry(b'code', b'b.bytes', bytes(300))",
                    "b'Hello' + bytes(300)");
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

  io::ReplaceFile(path, expected + "a trailer");
  const Bundle bundle(path);
  io::ReplaceFile(path, "a newer file of the same name");
  EXPECT_EQ(bundle.Read("hello")->As<TextAsset>()->Text(), "Hello");
  EXPECT_EQ(*bundle.Read("code")->Content(), Bytes(300));
  EXPECT_FALSE(bundle.Read("a.txt"));
}

TEST_F(Bundles, RefusesAFileThatIsCutAnywhere) {
  for (std::size_t size = TwoTexts().size(); size-- > 0;) {
    std::filesystem::resize_file(path, size);
    EXPECT_THROW(Bundle{path}, FormatError) << size;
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
      EXPECT_TRUE(!asset || (asset->File() != "a.txt" && AsText(*asset->Content()) == "Hello")) << at;
    } catch (const FormatError& error) {
      EXPECT_THAT(error.Message(), HasSubstr("test.bundle"));
    }
  }
}

TEST_F(Bundles, RefusesAnIndexThatLies) {
  for (const auto& [index, problem] : std::initializer_list<std::pair<std::string, std::string>>{
           {"entry(b'a', b'a', b'x') + entry(b'b', b'b', b'y', 2**64 - 1)", "cut short"},
           {"entry(b'a', b'a', b'x') * 2", "twice"},
           {"entry(b'a', b'a', b'x')[:-1]", "inside an entry"},
           {"bytes(2**24 + 1)", "too large"}}) {
    Handmade(index, "b'xx'");
    EXPECT_THAT([&] { Bundle{path}; }, ThrowsMessage<FormatError>(HasSubstr(problem))) << index;
  }
}

class SignedBundles : public Bundles {
 protected:
  /// Signs the bundle's head with a key of OpenSSL's making, as the format says.
  std::string SignedTwoTexts() {
    const std::string bundle = TwoTexts();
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
  void Check(std::string_view bytes, std::size_t piece) const { Check(bytes, piece, publicKey); }
  static void Check(std::string_view bytes, std::size_t piece, ByteView key) {
    SignedBundleCheck check("test.bundle", Bytes(key.begin(), key.end()));
    for (std::size_t at = 0; at < bytes.size(); at += piece) check.Add(AsBytes(bytes.substr(at, piece)));
    check.Finish();
  }

  Bytes publicKey;
  Bytes privateKey;
};

TEST_F(SignedBundles, TheWriterTheReaderAndTheCheckKeepToTheLayout) {
  const std::string expected = SignedTwoTexts();
  io::ReplaceFile(folder / "a", "Hello");
  io::ReplaceFile(folder / "b", Bytes(300));
  tools::WriteSignedBundle(folder / "written", {{{"hello", "a.txt", folder / "a"}, {"code", "b.bytes", folder / "b"}}},
                           privateKey);
  EXPECT_EQ(io::ReadTextFile(folder / "written"), expected);

  const Bundle bundle(path, publicKey);
  EXPECT_EQ(bundle.Read("hello")->As<TextAsset>()->Text(), "Hello");
  EXPECT_EQ(*Bundle(path).Read("code")->Content(), Bytes(300)) << "a signed bundle is a bundle";
  for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{64}, expected.size()}) {
    EXPECT_NO_THROW(Check(expected, piece)) << piece;
  }
}

TEST_F(SignedBundles, RefuseEveryChangeAndEveryOtherSigner) {
  const std::string good = SignedTwoTexts();
  for (std::size_t at = 0; at < good.size(); ++at) {
    std::string bad = good;
    bad[at] ^= '\x81';
    EXPECT_THROW(Check(bad, 5), FormatError) << at;
    io::ReplaceFile(path, bad);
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
  const auto size = Handmade("entry(b'huge', b'h', b'', 2**36) + entry(b'last', b'l', bytes(4))", "b''").size();
  std::filesystem::resize_file(path, size + kHuge + 4);

  const Bundle bundle(path);
  EXPECT_EQ(*bundle.Read("last")->Content(), Bytes(4));

  std::filesystem::resize_file(path, size + kHuge + 3);
  EXPECT_THROW(bundle.Read("last"), io::IoError);
}

}  // namespace
}  // namespace Orvalis::assets
