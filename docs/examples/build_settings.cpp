// A game's build settings: every value that belongs to one deployment.
#include "docs/examples/build_settings.h"

#include "orvalis/base/crypto/legacy/text_ciphers.h"
#include "orvalis/base/text/encoding.h"

namespace Orvalis::examples {

// [settings]
/// A key as it is built in: scrambled, beside the phrase that turns it back. A build script would emit only the result.
ScrambledKey BuiltIn(std::string_view key, std::string_view phrase) {
  return {crypto::XorScramble(key, phrase), std::string(phrase)};
}

BuildSettings GameSettings(std::string_view patchPublicKeyHex) {
  BuildSettings settings;
  settings.ServiceApiUrl = "https://api.example-game.test/";
  settings.RpcResolveUrl = "https://resolve.example-game.test:17233";
  settings.Pins.Domains = {"example-game.test"};
  settings.Pins.TrustedRootCertHashes = {"0123456789ABCDEF0123456789ABCDEF01234567"};
  settings.CommonConfigKey = BuiltIn("cmKey-01", "phrase");
  settings.PatchPublicKey = text::ParseHex(patchPublicKeyHex).value();
  settings.GameModuleName = "GameLogic";
  settings.RealName.RuleContentUrl = "https://cdn.example-game.test/realname";
  return settings;
}
// [/settings]

}  // namespace Orvalis::examples
