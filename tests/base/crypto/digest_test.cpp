/*
 * Compares MD5, SHA-1 and SHA-256 with the openssl tool for data given whole, in pieces and as a
 * file.
 */
#include "orvalis/base/crypto/digest.h"

#include <gmock/gmock.h>

#include "orvalis/base/io/file.h"
#include "tests/support/shell.h"
#include "tests/support/temp_folder.h"

namespace Orvalis::crypto {
namespace {

using enum DigestAlgorithm;

TEST(Digest, AgreesWithOpenSslWholeInPiecesAndFromAFile) {
  const test::TempFolder folder;
  for (const std::size_t size : {0, 200'003}) {
    Bytes data(size);
    for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<std::uint8_t>(i % 251);
    // A period of 251 does not line up with the 64-byte hash blocks, so lost or swapped blocks
    // would show.
    io::ReplaceFile(folder / "data", data);

    for (const auto& [algorithm, name] : {std::pair{Md5, "md5"}, {Sha1, "sha1"}, {Sha256, "sha256"}}) {
      SCOPED_TRACE(name);
      const Bytes expected = ToBytes(test::RunShell(folder.Path(), std::string("openssl ") + name + " -binary data"));
      EXPECT_EQ(Digest(algorithm, data), expected);
      EXPECT_EQ(DigestOfFile(algorithm, folder / "data"), expected);

      Digester digester(algorithm);
      digester.Add(AsBytes("an earlier message"));
      // Finish must reset the digester, or the earlier message would leak into the next digest.
      digester.Finish();
      // 200,003 / 3 is 66,667, which splits the data in the middle of a block.
      digester.Add(ByteView(data).first(size / 3));
      digester.Add(ByteView(data).subspan(size / 3));
      EXPECT_EQ(digester.Finish(), expected);
    }
  }
  EXPECT_THROW(DigestOfFile(Md5, folder / "missing"), io::IoError);
}

}  // namespace
}  // namespace Orvalis::crypto
