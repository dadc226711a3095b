/*
 * Encrypts and decrypts whole messages in memory through OpenSSL, with one CipherPass for each
 * message. With GCM the order of calls matters: the context goes in before the text, the expected
 * tag before Run when opening, and the new tag comes out after Run when sealing. A failed step
 * throws CryptoError, so partial output is never returned.
 */
#include "orvalis/base/crypto/cipher.h"

#include <openssl/evp.h>

#include "orvalis/base/crypto/internal/openssl_call.h"
#include "orvalis/base/crypto/random.h"

namespace Orvalis::crypto {
namespace {

// This is the default nonce length of OpenSSL's GCM, so no call has to set it.
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

enum class Direction { Decrypt = 0, Encrypt = 1 };

/// One message on its way through a cipher.
class CipherPass {
 public:
  CipherPass(Direction direction, const EVP_CIPHER* cipher, ByteView key, ByteView iv = {})
      : call_(direction == Direction::Encrypt
                  ? "The data cannot be encrypted."
                  : "The data cannot be decrypted: the key is wrong or the data is damaged."),
        context_(call_.Check(EVP_CIPHER_CTX_new())) {
    // OpenSSL is not told the key's length and reads as many bytes as the cipher needs, so the
    // cipher must be chosen to fit the key. ECB uses no IV, hence the empty default.
    call_.Check(
        EVP_CipherInit_ex2(context_.get(), cipher, key.data(), iv.data(), static_cast<int>(direction), nullptr));
  }

  // A null output tells OpenSSL to authenticate the data without encrypting it.
  void Authenticate(ByteView data) {
    int size = 0;
    if (!data.empty())
      call_.Check(EVP_CipherUpdate(context_.get(), nullptr, &size, data.data(), call_.Length(data.size())));
  }

  void ExpectTag(ByteView tag) {
    call_.Check(
        EVP_CIPHER_CTX_ctrl(context_.get(), EVP_CTRL_AEAD_SET_TAG, kTagSize, const_cast<std::uint8_t*>(tag.data())));
  }

  Bytes Run(ByteView input) {
    // Padding can make the output longer than the input: 8 bytes encrypted with DES-CBC become 16.
    Bytes output(call_.Length(input.size() + EVP_MAX_BLOCK_LENGTH));
    int body = 0;
    int tail = 0;
    call_.Check(EVP_CipherUpdate(context_.get(), output.data(), &body, input.data(), call_.Length(input.size())));
    // When decrypting, GCM compares the tag here and the padded modes check their padding, so the
    // bytes already in the output must not be used before this succeeds.
    call_.Check(EVP_CipherFinal_ex(context_.get(), output.data() + body, &tail));
    output.resize(body + tail);
    return output;
  }

  Bytes Tag() {
    Bytes tag(kTagSize);
    call_.Check(EVP_CIPHER_CTX_ctrl(context_.get(), EVP_CTRL_AEAD_GET_TAG, kTagSize, tag.data()));
    return tag;
  }

 private:
  // Must stay declared before the context, whose initialiser already calls Check on it.
  detail::OpenSslCall call_;
  detail::Owned<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free> context_;
};

const EVP_CIPHER* ByKeySize(ByteView key, const EVP_CIPHER* for16, const EVP_CIPHER* for24, const EVP_CIPHER* for32) {
  if (key.size() == 16) return for16;
  if (key.size() == 24) return for24;
  if (key.size() == 32) return for32;
  throw CryptoError("An AES key must have 16, 24 or 32 bytes.");
}

const EVP_CIPHER* AesGcm(ByteView key) {
  return ByKeySize(key, EVP_aes_128_gcm(), EVP_aes_192_gcm(), EVP_aes_256_gcm());
}
const EVP_CIPHER* AesEcb(ByteView key) {
  return ByKeySize(key, EVP_aes_128_ecb(), EVP_aes_192_ecb(), EVP_aes_256_ecb());
}

Bytes Join(ByteView first, ByteView second, ByteView third) {
  Bytes joined;
  joined.reserve(first.size() + second.size() + third.size());
  for (const ByteView part : {first, second, third}) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

// OpenSSL offers single DES only through its legacy provider. In triple DES under one key the second step undoes the
// first, which gives the same bytes.
Bytes RunDesCbc(Direction direction, ByteView input, const DesBlock& key, const DesBlock& iv) {
  return CipherPass(direction, EVP_des_ede3_cbc(), Join(key, key, key), iv).Run(input);
}

}  // namespace

Bytes SealAesGcm(ByteView plain, ByteView key, ByteView context) {
  const Bytes nonce = RandomBytes(kNonceSize);
  CipherPass pass(Direction::Encrypt, AesGcm(key), key, nonce);
  pass.Authenticate(context);
  const Bytes cipherText = pass.Run(plain);
  return Join(nonce, cipherText, pass.Tag());
}

Bytes OpenAesGcm(ByteView sealed, ByteView key, ByteView context) {
  // The shortest input accepted has 28 bytes and holds an empty message. Of 33 bytes, the first 12
  // are the nonce, the next 5 the cipher text and the last 16 the tag.
  if (sealed.size() < kNonceSize + kTagSize) throw CryptoError("The data cannot be decrypted: it is too short.");
  CipherPass pass(Direction::Decrypt, AesGcm(key), key, sealed.first(kNonceSize));
  pass.Authenticate(context);
  pass.ExpectTag(sealed.last(kTagSize));
  return pass.Run(sealed.subspan(kNonceSize, sealed.size() - kNonceSize - kTagSize));
}

Bytes DecryptAesEcb(ByteView cipherText, ByteView key) {
  return CipherPass(Direction::Decrypt, AesEcb(key), key).Run(cipherText);
}

Bytes EncryptDesCbc(ByteView plain, const DesBlock& key, const DesBlock& iv) {
  return RunDesCbc(Direction::Encrypt, plain, key, iv);
}

Bytes DecryptDesCbc(ByteView cipherText, const DesBlock& key, const DesBlock& iv) {
  return RunDesCbc(Direction::Decrypt, cipherText, key, iv);
}

}  // namespace Orvalis::crypto
