#include "sandbox/server/authority.h"

#include <openssl/ec.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

#include <array>
#include <cstdint>

#include "sandbox/server/pem.h"

namespace Orvalis::sandbox {
namespace {

using Extensions = std::vector<std::pair<int, std::string>>;

template <class Write>
std::string Written(Write write) {
  const OwnedBio sink(BIO_new(BIO_s_mem()));
  Require(write(sink.get()) == 1, "write PEM");
  char* text = nullptr;
  const long size = BIO_get_mem_data(sink.get(), &text);
  return {text, static_cast<std::size_t>(size)};
}

std::string ThumbprintOf(const X509& certificate) {
  std::array<unsigned char, 20> digest{};
  X509_digest(&certificate, EVP_sha1(), digest.data(), nullptr);
  std::array<char, 41> hex{};
  OPENSSL_buf2hexstr_ex(hex.data(), hex.size(), nullptr, digest.data(), digest.size(), '\0');
  return hex.data();
}

OwnedCertificate Blank(const std::string& name, Validity validity, EVP_PKEY& key) {
  OwnedCertificate certificate(X509_new());
  std::uint64_t serial = 0;
  RAND_bytes(reinterpret_cast<unsigned char*>(&serial), sizeof serial);
  X509_set_version(certificate.get(), X509_VERSION_3);
  ASN1_INTEGER_set_uint64(X509_get_serialNumber(certificate.get()), serial);
  ASN1_TIME_set_string_X509(X509_getm_notBefore(certificate.get()), "20000101000000Z");
  ASN1_TIME_set_string_X509(X509_getm_notAfter(certificate.get()),
                            validity == Validity::Expired ? "20010101000000Z" : "20991231000000Z");
  X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate.get()), "CN", MBSTRING_UTF8,
                             reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1, 0);
  X509_set_pubkey(certificate.get(), &key);
  return certificate;
}

void Extend(X509& certificate, X509& issuer, Extensions extensions) {
  X509V3_CTX context{};
  X509V3_set_ctx(&context, &issuer, &certificate, nullptr, nullptr, 0);
  extensions.emplace_back(NID_subject_key_identifier, "hash");
  extensions.emplace_back(NID_authority_key_identifier, "keyid");
  for (const auto& [id, value] : extensions) {
    const Owned<X509_EXTENSION, X509_EXTENSION_free> made(X509V3_EXT_conf_nid(nullptr, &context, id, value.c_str()));
    Require(made && X509_add_ext(&certificate, made.get(), -1), "add the extension " + value);
  }
}

/// Self-signed without an `issuer`.
Identity Generate(const std::string& name, Validity validity, Extensions extensions, const Identity* issuer) {
  const OwnedKey key(EVP_EC_gen("P-256"));
  Require(key != nullptr, "generate a key");
  const OwnedCertificate certificate = Blank(name, validity, *key);

  const OwnedCertificate issuerCertificate = issuer ? ReadCertificate(Reader(issuer->Pem)) : nullptr;
  const OwnedKey issuerKey = issuer ? ReadKey(Reader(issuer->KeyPem)) : nullptr;
  X509& signer = issuer ? *issuerCertificate : *certificate;
  X509_set_issuer_name(certificate.get(), X509_get_subject_name(&signer));
  Extend(*certificate, signer, std::move(extensions));
  Require(X509_sign(certificate.get(), issuer ? issuerKey.get() : key.get(), EVP_sha256()) > 0, "sign a certificate");

  return {.Pem = Written([&](BIO* sink) { return PEM_write_bio_X509(sink, certificate.get()); }),
          .KeyPem = Written([&](BIO* sink) {
            return PEM_write_bio_PrivateKey(sink, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
          }),
          .Thumbprint = ThumbprintOf(*certificate)};
}

Extensions AuthorityExtensions() {
  return {{NID_basic_constraints, "critical,CA:TRUE"}, {NID_key_usage, "critical,keyCertSign"}};
}

std::string AlternativeNames(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) {
    const Owned<ASN1_OCTET_STRING, ASN1_OCTET_STRING_free> address(a2i_IPADDRESS(name.c_str()));
    list += (list.empty() ? "" : ",") + std::string(address ? "IP:" : "DNS:") + name;
  }
  return list;
}

}  // namespace

Authority::Authority(const std::string& name, Validity validity)
    : self_(Generate(name, validity, AuthorityExtensions(), nullptr)) {}

Authority Authority::Restore(const std::string& pem, const std::string& keyPem) {
  const OwnedCertificate certificate = ReadCertificate(Reader(pem));
  const OwnedKey key = ReadKey(Reader(keyPem));
  Require(certificate && key, "read the saved root");
  Require(X509_check_private_key(certificate.get(), key.get()) == 1, "match the saved root with its key");
  Require(X509_check_ca(certificate.get()) != 0, "take the saved certificate for an authority");
  return {{.Pem = pem, .KeyPem = keyPem, .Thumbprint = ThumbprintOf(*certificate)}, ""};
}

Authority Authority::Intermediate(const std::string& name, Validity validity) const {
  Identity intermediate = Generate(name, validity, AuthorityExtensions(), &self_);
  std::string chain = intermediate.Pem + chainPem_;
  return {std::move(intermediate), std::move(chain)};
}

Identity Authority::Issue(const std::vector<std::string>& names, Validity validity) const {
  Identity leaf =
      Generate(names.at(0), validity,
               {{NID_ext_key_usage, "serverAuth"}, {NID_subject_alt_name, AlternativeNames(names)}}, &self_);
  leaf.IntermediatesPem = chainPem_;
  return leaf;
}

}  // namespace Orvalis::sandbox
