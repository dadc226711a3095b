#include "sample/settings.h"

#include "orvalis/base/crypto/legacy/text_ciphers.h"
#include "orvalis/base/io/file.h"
#include "orvalis/base/text/encoding.h"
#include "orvalis/base/text/unicode.h"

namespace Orvalis::sample {
namespace {

// A game that ships would build in only the result.
ScrambledKey Scramble(std::string_view key) {
  return {crypto::XorScramble(key, SAMPLE_PASS_PHRASE), SAMPLE_PASS_PHRASE};
}

// The build makes up the key that signs its patches; a game that ships builds in the public half.
Bytes PatchPublicKey() {
  const auto key = text::ParseHex(text::Trim(io::ReadTextFile(SAMPLE_PATCH_PUBLIC_KEY)));
  if (!key) throw FormatError("The patch key of the build is damaged: " SAMPLE_PATCH_PUBLIC_KEY);
  return *key;
}

}  // namespace

BuildSettings Settings() {
  BuildSettings settings;
  settings.DistroConfigKey = Scramble(SAMPLE_DISTRO_KEY);
  settings.BridgeIv = Scramble(SAMPLE_BRIDGE_IV);
  settings.WebMessageKey = "Tq8mXa3RcJ7wNe2G";
  settings.AccountWebDevHost = "https://account.orvalis.dev";
  settings.DevelopmentDomain = ".orvalis.dev";
  settings.PatchPublicKey = PatchPublicKey();
  settings.GameModuleName = kGameModuleName;
  settings.MetadataModuleNames = {"orvalis"};
  settings.CommonConfigKey = Scramble(SAMPLE_COMMON_KEY);
  settings.RealName.RuleKey = Scramble(SAMPLE_RULE_KEY);
  settings.RealName.PolicyUrl = "https://policy.orvalis.test/minors";
  settings.RealName.PolicyUrlExtra = "https://policy.orvalis.test/minors-extra";
  settings.RealName.SupportUrl = "https://support.orvalis.test/";
  return settings;
}

}  // namespace Orvalis::sample
