/*
 * Uses the openssl command line as the reference for reading certificates and PKCS#12 containers.
 * Each fixture test issues its certificates into a temporary folder, reads them through the
 * library and compares fields, bytes and order with what the tool reports. The last test needs no
 * files and watches the OpenSSL error queue of the calling thread instead.
 */
#include "orvalis/base/crypto/certificate.h"

#include <gmock/gmock.h>
#include <openssl/err.h>

#include "orvalis/base/io/file.h"
#include "tests/support/shell.h"
#include "tests/support/temp_folder.h"

namespace Orvalis::crypto {
namespace {

using testing::ElementsAre;

class Certificates : public testing::Test {
 protected:
  std::string Run(const std::string& command) { return test::RunShell(folder.Path(), command); }

  /// Writes NAME.pem and NAME.key.
  Certificate Issue(const std::string& name, const std::string& options) {
    // The caller's options come last, so they can add a subject, a lifetime or an issuer to sign
    // with; without an issuer the certificate signs itself.
    Run("openssl req -x509 -newkey ed25519 -nodes -utf8 -keyout " + name + ".key -out " + name + ".pem " + options);
    return Certificate::FromPem(io::ReadTextFile(folder / (name + ".pem")));
  }

  test::TempFolder folder;
};

TEST_F(Certificates, SayWhatOpenSslSays) {
  // The window ends after 2049, where the encoding of times changes.
  const Certificate certificate = Issue("a", "-days 20000 -subj '/C=CN/O=示例/CN=example.com'");
  const auto show = [&](const std::string& what) {
    return Run("openssl x509 -in a.pem -noout " + what + " | cut -d= -f2");
  };
  // The subject reads in the reverse of the order given to -subj: C, O, CN becomes CN, O, C.
  EXPECT_EQ(certificate.Subject, "CN=example.com, O=示例, C=CN");
  // A SHA-1 fingerprint is 40 hex digits once the colons are gone; the cut drops the newline after
  // them.
  EXPECT_EQ(certificate.Thumbprint, show("-fingerprint -sha1 | tr -d :").substr(0, 40));
  // The second cut, which show appends, finds no "=" in a plain number and passes the line
  // through.
  const long long start = std::stoll(show("-startdate | cut -d= -f2 | date -f - +%s"));
  EXPECT_EQ(certificate.NotBefore, DateTime::UnixEpoch().AddSeconds(start));
  EXPECT_EQ(certificate.NotAfter.Date(), certificate.NotBefore.AddDays(20'000).Date());

  const std::string der = Run("openssl x509 -in a.pem -outform der");
  EXPECT_EQ(certificate.Der, ToBytes(der));
  EXPECT_EQ(Certificate::FromDer(AsBytes(der)), certificate);
  // Nothing, one byte too few and one too many: trailing data must be refused as firmly as missing
  // data.
  for (const std::string& bad : {std::string(), der.substr(0, der.size() - 1), der + "x"}) {
    EXPECT_THROW(Certificate::FromDer(AsBytes(bad)), CryptoError);
    EXPECT_THROW(Certificate::FromPem(bad), CryptoError);
  }
}

TEST_F(Certificates, ComeOutOfAContainerOnlyWithItsPassword) {
  const Certificate root = Issue("root", "-subj /CN=root");
  // Signed by the root, so the container made from it holds a chain of two.
  const Certificate client = Issue("client", "-subj /CN=client -CA root.pem -CAkey root.key");
  const std::pair<std::string, std::string> cases[] = {
      {"密码", ""}, {"", ""}, {"secret", "-keypbe PBE-SHA1-3DES -certpbe PBE-SHA1-3DES -macalg sha1"}};
  for (const auto& [password, options] : cases) {
    SCOPED_TRACE(password);
    const Bytes container = ToBytes(
        Run("openssl pkcs12 -export -in client.pem -inkey client.key -certfile root.pem -passout pass:" + password +
            " " + options));
    // The certificate that belongs to the key comes first, followed by its issuer.
    EXPECT_THAT(ReadPkcs12(container, password), ElementsAre(client, root));
    EXPECT_THROW(ReadPkcs12(container, "wrong"), CryptoError);
    EXPECT_THROW(ReadPkcs12(ByteView(container).first(container.size() / 2), password), CryptoError);
  }
}

TEST(OpenSslErrorQueue, IsLeftAsItWasFound) {
  EXPECT_THROW(Certificate::FromPem("nonsense"), CryptoError);
  EXPECT_EQ(ERR_peek_error(), 0u);

  // Certificates are read in the middle of a handshake, whose own errors must survive.
  ERR_raise(ERR_LIB_USER, 1);
  const unsigned long earlier = ERR_peek_error();
  EXPECT_THROW(Certificate::FromPem("nonsense"), CryptoError);
  EXPECT_EQ(ERR_get_error(), earlier);
  // After the earlier entry is taken the queue is empty, so the failed read added nothing of its
  // own behind it.
  EXPECT_EQ(ERR_get_error(), 0u);
}

}  // namespace
}  // namespace Orvalis::crypto
