// The enciphered files: the rule files under DES, as the real-name module deciphers and reads them, and the kit's AES
// and scrambled texts. The seeds are real cipher texts, so that mutations reach what follows the cipher.
#include "fuzz/support/fuzz_host.h"
#include "orvalis/base/crypto/base64.h"
#include "orvalis/base/crypto/cipher.h"
#include "orvalis/base/crypto/legacy/text_ciphers.h"
#include "orvalis/base/error.h"
#include "orvalis/base/json/json.h"
#include "orvalis/base/text/unicode.h"
#include "orvalis/realname/rules/real_name_config_manager.h"

using namespace Orvalis;

namespace {

// The keys of the seeds, which make_seeds.py enciphered.
constexpr std::string_view kDesKey = "fuzz-des";
constexpr std::string_view kAesKey = "fuzz-aes-key-16b";

template <class... Records>
void Read(std::string_view text) {
  (
      [&] {
        try {
          (void)json::Read<Records>(text);
        } catch (const Error&) {
        }
      }(),
      ...);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartHost();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::AsText(data, size);
  try {
    Read<RealName::Config::HostRealNameConfigData, RealName::Config::ExportRealNameConfigData>(
        crypto::DecryptDesText(input, kDesKey, ""));
  } catch (const Error&) {
  }
  try {
    (void)text::RepairUtf8(AsText(crypto::DecryptAesEcb(crypto::DecodeBase64Url(input), AsBytes(kAesKey))));
  } catch (const Error&) {
  }
  try {
    (void)crypto::XorScramble(input, kDesKey);
  } catch (const Error&) {
  }
  return 0;
}
