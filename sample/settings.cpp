#include "sample/settings.h"

#include "orvalis/base/crypto/legacy/text_ciphers.h"

namespace Orvalis::sample {
namespace {

// A game that ships would build in only the result.
ScrambledKey Scramble(std::string_view key) {
  return {crypto::XorScramble(key, SAMPLE_PASS_PHRASE), SAMPLE_PASS_PHRASE};
}

}  // namespace

BuildSettings Settings() {
  BuildSettings settings;
  settings.DistroConfigKey = Scramble(SAMPLE_DISTRO_KEY);
  settings.BridgeIv = Scramble(SAMPLE_BRIDGE_IV);
  settings.WebMessageKey = "Tq8mXa3RcJ7wNe2G";
  settings.AccountWebHost = "https://account.orvalis.test";
  settings.AccountWebDevHost = "http://account.orvalis.dev";
  settings.DevelopmentDomain = ".orvalis.dev";
  return settings;
}

}  // namespace Orvalis::sample
