#pragma once

#include <string_view>

namespace Orvalis::test {

/// The native bridge's secrets that `TestSettings` holds, in the clear.
inline constexpr const char* kDistroConfigKey = "d1stro";
inline constexpr const char* kProjectConfigPassword = "pr0ject-secret";
inline constexpr const char* kBridgeIv = "t3st-iv!";

/// The game "demo" in the distribution "official", with logins by phone and e-mail and no agents.
inline constexpr std::string_view kDistroConfig = R"({
  "id": "demo", "name": "Demo", "version": "1.4.0",
  "distro": {"id": "official", "name": "Official",
             "grantTypes": [{"type": "Password", "allowLogin": 2, "allowRegister": {"accountType": 2}}]}})";

/// Each enciphers the text, as it is, into the installed device's package, for a runtime with `TestSettings()`.
void PackageDistroConfig(std::string_view json = kDistroConfig);
void PackageProjectConfig(std::string_view json);

}  // namespace Orvalis::test
