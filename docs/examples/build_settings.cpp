// A game's build settings: every value that belongs to one deployment.
#include "orvalis/platform/build_settings.h"

#include <gmock/gmock.h>

#include "orvalis/base/crypto/legacy/text_ciphers.h"
#include "orvalis/base/text/encoding.h"
#include "tests/support/test_runtime.h"

namespace Orvalis::examples {
namespace {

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

TEST(BuildSettingsGuide, AreInstalledOnceAndReadFromAnyThread) {
  test::TestRuntime runtime;
  EXPECT_EQ(BuildSettings::TryCurrent(), nullptr);
  EXPECT_THROW(BuildSettings::Current(), InvalidOperationError);

  BuildSettings::Install(GameSettings(std::string(64, 'a')));
  EXPECT_EQ(BuildSettings::Current().PatchPublicKey.size(), 32u);
  const ScrambledKey& key = BuildSettings::Current().CommonConfigKey;
  EXPECT_NE(key.Scrambled, "cmKey-01");
  EXPECT_EQ(crypto::XorScramble(key.Scrambled, key.PassPhrase), "cmKey-01");
  EXPECT_THROW(BuildSettings::Install({}), InvalidOperationError);
}

}  // namespace
}  // namespace Orvalis::examples
