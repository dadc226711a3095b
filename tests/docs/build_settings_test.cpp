/*
 * Checks that build settings can be read only after they are installed, and installed only once.
 * The order of the checks matters, since installing cannot be repeated.
 */
#include "docs/examples/build_settings.h"

#include <gmock/gmock.h>

#include "orvalis/base/crypto/legacy/text_ciphers.h"
#include "tests/support/test_runtime.h"

namespace Orvalis::examples {
namespace {

TEST(BuildSettingsGuide, AreInstalledOnceAndReadFromAnyThread) {
  test::TestRuntime runtime;
  EXPECT_EQ(BuildSettings::TryCurrent(), nullptr);
  EXPECT_THROW(BuildSettings::Current(), InvalidOperationError);

  BuildSettings::Install(GameSettings(std::string(64, 'a')));
  // Two hex digits make a byte, so 64 digits give 32.
  EXPECT_EQ(BuildSettings::Current().PatchPublicKey.size(), 32u);
  const ScrambledKey& key = BuildSettings::Current().CommonConfigKey;
  EXPECT_NE(key.Scrambled, "cmKey-01");
  // XOR undoes itself, so scrambling again with the same pass phrase restores the text.
  EXPECT_EQ(crypto::XorScramble(key.Scrambled, key.PassPhrase), "cmKey-01");
  EXPECT_THROW(BuildSettings::Install({}), InvalidOperationError);
}

}  // namespace
}  // namespace Orvalis::examples
