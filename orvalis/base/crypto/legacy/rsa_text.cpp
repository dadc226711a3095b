/*
 * Adapts the RSA block functions to text by decoding an XML key and Base64 on the way in, and
 * encoding or repairing the result on the way out.
 */
#include "orvalis/base/crypto/legacy/rsa_text.h"

#include "orvalis/base/crypto/base64.h"
#include "orvalis/base/crypto/internal/rsa.h"
#include "orvalis/base/text/regex.h"
#include "orvalis/base/text/unicode.h"

namespace Orvalis::crypto {
namespace {

/// Empty if there is no such element. It may have a namespace prefix and attributes.
Bytes NumberIn(std::string_view xml, const std::string& element) {
  // Group 1 is the optional prefix, which the closing tag must repeat, and group 2 the content.
  // The name must fill the whole tag, so a search for P does not match DP.
  const auto match = text::Regex(R"(<((?:\w+:)?)" + element + R"()(?:\s[^>]*)?>([^<]*)</\1\s*>)").Find(xml);
  return match ? DecodeBase64(match->Groups[2].Value) : Bytes();
}

RsaKey ParseKey(std::string_view xml) {
  return {.Modulus = NumberIn(xml, "Modulus"),
          .Exponent = NumberIn(xml, "Exponent"),
          .P = NumberIn(xml, "P"),
          .Q = NumberIn(xml, "Q"),
          .DP = NumberIn(xml, "DP"),
          .DQ = NumberIn(xml, "DQ"),
          .InverseQ = NumberIn(xml, "InverseQ"),
          .D = NumberIn(xml, "D")};
}

}  // namespace

std::string EncryptRsaText(std::string_view clearText, std::string_view xmlKey) {
  return EncodeBase64(EncryptRsa(AsBytes(clearText), ParseKey(xmlKey)));
}

std::string DecryptRsaText(std::string_view cipherText, std::string_view xmlKey) {
  // The decrypted bytes need not be valid UTF-8.
  return text::RepairUtf8(AsText(DecryptRsa(DecodeBase64(cipherText), ParseKey(xmlKey))));
}

}  // namespace Orvalis::crypto
