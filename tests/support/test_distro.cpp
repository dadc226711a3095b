/*
 * Enciphers configurations into the device's packaged folder, so a device must be installed first.
 * The two files have different keys but the same initialisation vector, and the keys match those
 * in `TestSettings`.
 */
#include "tests/support/test_distro.h"

#include "orvalis/base/crypto/legacy/text_ciphers.h"
#include "orvalis/base/io/file.h"
#include "orvalis/platform/device/device.h"

namespace Orvalis::test {
namespace {

void Package(std::string_view name, std::string_view json, std::string_view key) {
  io::ReplaceFile(device::PackagedFolder() / name, crypto::EncryptDesText(json, key, kBridgeIv));
}

}  // namespace

void PackageDistroConfig(std::string_view json) { Package("distroConfig.bytes", json, kDistroConfigKey); }

void PackageProjectConfig(std::string_view json) { Package("project.bytes", json, kProjectConfigPassword); }

}  // namespace Orvalis::test
