#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"

namespace Orvalis {

/// How the device reaches the internet.
enum class ORVALIS_API Reachability { None, Mobile, Local };

/// What the installed `DeviceHost` knows and does. Safe from any thread. Without a host, everything here throws
/// `InvalidOperationError`.
namespace device {

/// For what the application downloads and keeps.
ORVALIS_API std::filesystem::path PersistentFolder();
/// For what no other application may read.
ORVALIS_API std::filesystem::path PrivateFolder();
/// Where the application's own data is installed. It may be read-only.
ORVALIS_API std::filesystem::path DataFolder();
/// Stands for the files that ship with the application, which may lie in an archive: read them with `packaged::Read`.
ORVALIS_API std::filesystem::path PackagedFolder();

/// Asks the host anew each time.
ORVALIS_API Reachability NetworkReachability();
inline bool IsNetworkReachable() { return NetworkReachability() != Reachability::None; }

/// Whether any network interface is up, wherever it leads.
ORVALIS_API bool IsAnyInterfaceUp();

/// Completes when `address` has answered or the host has given up.
ORVALIS_API Task<> Ping(std::string address);

/// The system's language by its English name: "English", "Vietnamese", "Chinese", "ChineseSimplified",
/// "ChineseTraditional".
ORVALIS_API std::string SystemLanguage();
/// The player's culture, "zh-CN", and its language alone, "zh".
ORVALIS_API std::string CultureName();
ORVALIS_API std::string CultureLanguageCode();
/// The culture that the system was installed in.
ORVALIS_API std::string InstalledCultureName();
/// Two capital letters: "CN".
ORVALIS_API std::string RegionName();

/// Stays the same for this application on this device.
ORVALIS_API std::string UniqueId();

ORVALIS_API std::string ApplicationVersion();
/// Whether the game runs inside an authoring tool rather than on a player's device.
ORVALIS_API bool IsEditor();
ORVALIS_API bool IsDevelopmentBuild();

/// Shows the address in the device's browser.
ORVALIS_API void OpenUrl(std::string_view url);

}  // namespace device
}  // namespace Orvalis
