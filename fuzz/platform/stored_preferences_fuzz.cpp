// The preferences file as the store reads it at start, and a secret among them as protected storage opens it.
#include "fuzz/support/fuzz_host.h"
#include "orvalis/base/crypto/digest.h"
#include "orvalis/base/text/encoding.h"
#include "orvalis/platform/device/internal/preference_file.h"
#include "orvalis/platform/device/protected_storage.h"

using namespace Orvalis;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartHost();
  return 0;
}

namespace {

/// The input as the lines of a file whose heading and checksum are right, so that mutations reach the lines.
std::string AsWholeFile(std::string_view lines) {
  const std::string body = "orvalis-preferences 1\n" + std::string(lines);
  return body + "sha256 " + text::ToHex(crypto::Digest(crypto::DigestAlgorithm::Sha256, AsBytes(body))) + "\n";
}

void Read(std::string_view content) {
  if (const auto entries = preferences::internal::Decode(content)) {
    // What was read must write back to what reads the same. Texts compare, where a NaN would not.
    const std::string written = preferences::internal::Encode(*entries);
    const auto again = preferences::internal::Decode(written);
    if (!again || preferences::internal::Encode(*again) != written) __builtin_trap();
    for (const auto& [key, value] : *entries) {
      if (const auto* text = std::get_if<std::string>(&value)) (void)protected_storage::Open(key, *text);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::AsText(data, size);
  Read(input);
  Read(AsWholeFile(input));
  (void)protected_storage::Open("token", input);
  return 0;
}
