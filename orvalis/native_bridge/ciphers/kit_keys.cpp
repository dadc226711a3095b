#include "orvalis/native_bridge/ciphers/kit_keys.h"

#include "orvalis/base/crypto/legacy/text_ciphers.h"
#include "orvalis/platform/build_settings.h"

namespace CoreKit::Util {
namespace {

std::string Unscramble(const Orvalis::ScrambledKey& key) {
  return Orvalis::crypto::XorScramble(key.Scrambled, key.PassPhrase);
}

}  // namespace

std::string DistroKeyText() { return Unscramble(Orvalis::BuildSettings::Current().DistroConfigKey); }

std::string IvText() { return Unscramble(Orvalis::BuildSettings::Current().BridgeIv); }

}  // namespace CoreKit::Util
