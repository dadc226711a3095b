/*
 * Encrypts and decrypts a single RSA block with PKCS#1 v1.5 padding. Both directions first turn
 * the raw numbers of an RsaKey into an OpenSSL key, then hand it to RunBlock with the matching
 * pair of OpenSSL functions. Encryption imports only the public numbers, decryption all eight.
 */
#include "orvalis/base/crypto/internal/rsa.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include "orvalis/base/crypto/internal/openssl_call.h"

namespace Orvalis::crypto {
namespace {

using detail::OpenSslCall;
using detail::Owned;
using Context = Owned<EVP_PKEY_CTX, EVP_PKEY_CTX_free>;

// Ties OpenSSL's name for a number to the RsaKey member that holds it.
struct Component {
  const char* name;
  Bytes RsaKey::* number;
};

// The modulus and exponent must stay in front, because the public key is the first two entries of
// this table.
constexpr Component kKeyPair[] = {
    {OSSL_PKEY_PARAM_RSA_N, &RsaKey::Modulus},
    {OSSL_PKEY_PARAM_RSA_E, &RsaKey::Exponent},
    {OSSL_PKEY_PARAM_RSA_FACTOR1, &RsaKey::P},
    {OSSL_PKEY_PARAM_RSA_FACTOR2, &RsaKey::Q},
    {OSSL_PKEY_PARAM_RSA_EXPONENT1, &RsaKey::DP},
    {OSSL_PKEY_PARAM_RSA_EXPONENT2, &RsaKey::DQ},
    {OSSL_PKEY_PARAM_RSA_COEFFICIENT1, &RsaKey::InverseQ},
    {OSSL_PKEY_PARAM_RSA_D, &RsaKey::D},
};
constexpr auto kPublicKey = std::span(kKeyPair).first<2>();

Owned<EVP_PKEY, EVP_PKEY_free> Import(const RsaKey& key, std::span<const Component> components) {
  const OpenSslCall call("The RSA key is incomplete or unusable.");
  const Owned<OSSL_PARAM_BLD, OSSL_PARAM_BLD_free> builder(call.Check(OSSL_PARAM_BLD_new()));
  // The numbers must live until the parameters are built below. BN_clear_free wipes each one,
  // since they may be private.
  std::vector<Owned<BIGNUM, BN_clear_free>> numbers;  // The builder only points at them.
  for (const auto& [name, member] : components) {
    const Bytes& digits = key.*member;
    const auto& number =
        numbers.emplace_back(call.Check(BN_bin2bn(digits.data(), call.Length(digits.size()), nullptr)));
    // A number that the key lacks is an empty byte string, which converts to zero. It is refused
    // here, as is one made up of zeros alone.
    call.Check(!BN_is_zero(number.get()));
    call.Check(OSSL_PARAM_BLD_push_BN(builder.get(), name, number.get()));
  }
  // This copies the numbers out of the builder, so the parameters no longer depend on it.
  const Owned<OSSL_PARAM, OSSL_PARAM_free> parameters(call.Check(OSSL_PARAM_BLD_to_param(builder.get())));

  const Context context(call.Check(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr)));
  call.Check(EVP_PKEY_fromdata_init(context.get()));
  EVP_PKEY* imported = nullptr;
  call.Check(EVP_PKEY_fromdata(context.get(), &imported, EVP_PKEY_KEYPAIR, parameters.get()));
  return Owned<EVP_PKEY, EVP_PKEY_free>(imported);
}

/// Runs `start`, then `transform`: OpenSSL's pair of functions for one direction.
Bytes RunBlock(const OpenSslCall& call, EVP_PKEY* key, auto start, auto transform, ByteView input) {
  // From version 3.2 on, OpenSSL answers bad padding with made-up data unless told otherwise. Earlier ones ignore this.
  unsigned int implicitRejection = 0;
  const OSSL_PARAM settings[] = {OSSL_PARAM_uint("implicit-rejection", &implicitRejection), OSSL_PARAM_END};

  const Context context(call.Check(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr)));
  call.Check(start(context.get(), settings));
  call.Check(EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING));

  // The key's size is the upper limit for either direction. A 2048-bit key gives 256 bytes:
  // encryption fills them all, while decryption yields at most 245, and the resize below drops the
  // rest.
  Bytes output(EVP_PKEY_get_size(key));
  std::size_t size = output.size();
  // OpenSSL copies from the input's address even when it is empty, so that must not be null.
  call.Check(
      transform(context.get(), output.data(), &size, input.empty() ? output.data() : input.data(), input.size()));
  output.resize(size);
  return output;
}

}  // namespace

Bytes EncryptRsa(ByteView plain, const RsaKey& key) {
  const OpenSslCall call("The data cannot be encrypted: it is too long for the RSA key, or the key is unusable.");
  // The imported key is a temporary that lives to the end of the full expression, so the raw
  // pointer stays valid throughout RunBlock.
  return RunBlock(call, Import(key, kPublicKey).get(), EVP_PKEY_encrypt_init_ex, EVP_PKEY_encrypt, plain);
}

Bytes DecryptRsa(ByteView cipherText, const RsaKey& key) {
  const OpenSslCall call("The data cannot be decrypted: the RSA key is wrong or the data is damaged.");
  return RunBlock(call, Import(key, kKeyPair).get(), EVP_PKEY_decrypt_init_ex, EVP_PKEY_decrypt, cipherText);
}

}  // namespace Orvalis::crypto
