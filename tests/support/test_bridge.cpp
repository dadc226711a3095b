/*
 * Adds the native bridge to a hub: the distribution configuration is packaged once, while the
 * channel and system services are installed at every boot.
 */
#include "tests/support/test_bridge.h"

#include "orvalis/native_bridge/register.h"
#include "tests/support/test_distro.h"

namespace Orvalis::test {

std::string DistroWithBuild(std::string_view buildConfig) {
  return R"({"distro": {"buildConfig": )" + std::string(buildConfig) + "}}";
}

// The base copies `options.Common` before the rest is moved into `options_`.
TestBridge::TestBridge(BridgeOptions options) : TestHub(options.Common), options_(std::move(options)) {
  PackageDistroConfig(options_.Distro);
  BootBridge();
}

void TestBridge::Start() {
  (*this)->Start();
  Frame();
}

void TestBridge::Restart() {
  TestHub::Restart();
  BootBridge();
}

void TestBridge::BootBridge() {
  // A restart replaces the native side, so both pointers must be taken anew.
  channel_ = &sandbox::Channel::Install(Native(), options_.Channel);
  system_ = &sandbox::SystemServices::Install(Native(), options_.System);
  RegisterNativeBridge();
  if (options_.Start) Start();
}

}  // namespace Orvalis::test
