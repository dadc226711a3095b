#include "settings.h"

#include "orvalis/base/crypto/legacy/text_ciphers.h"
#include "orvalis/base/io/file.h"
#include "orvalis/base/text/encoding.h"
#include "orvalis/base/text/unicode.h"

namespace orchard {
namespace {

using namespace Orvalis;

// A game that ships would build in only the scrambled key.
ScrambledKey BuiltIn(std::string_view key) { return {crypto::XorScramble(key, ORCHARD_PHRASE), ORCHARD_PHRASE}; }

// The build makes the key that signs the patches, and writes its public half here.
Bytes PatchPublicKey() {
  const auto key = text::ParseHex(text::Trim(io::ReadTextFile(ORCHARD_PATCH_PUBLIC_KEY)));
  if (!key) throw FormatError("The patch key of the build is damaged: " ORCHARD_PATCH_PUBLIC_KEY);
  return *key;
}

}  // namespace

BuildSettings GameSettings() {
  BuildSettings settings;
  settings.ProjectConfigPassword = ORCHARD_PROJECT_PASSWORD;
  settings.DistroConfigKey = BuiltIn(ORCHARD_DISTRO_KEY);
  settings.BridgeIv = BuiltIn(ORCHARD_BRIDGE_IV);
  settings.CommonConfigKey = BuiltIn(ORCHARD_COMMON_KEY);
  settings.PatchPublicKey = PatchPublicKey();
  settings.GameModuleName = kGameModuleName;
  return settings;
}

}  // namespace orchard
