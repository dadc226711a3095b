#include "orvalis/platform/device/device.h"

#include "orvalis/platform/device/device_host.h"

namespace Orvalis::device {

std::filesystem::path PersistentFolder() { return Host().Folders().Persistent; }
std::filesystem::path PrivateFolder() { return Host().Folders().Private; }
std::filesystem::path DataFolder() { return Host().Folders().Data; }
std::filesystem::path PackagedFolder() { return Host().Folders().Packaged; }

Reachability NetworkReachability() { return Host().NetworkReachability(); }
bool IsAnyInterfaceUp() { return Host().IsAnyInterfaceUp(); }
Task<> Ping(std::string address) { return Host().Ping(std::move(address)); }

std::string SystemLanguage() { return Host().Locale().Language; }
std::string CultureName() { return Host().Locale().Culture; }
std::string InstalledCultureName() { return Host().Locale().InstalledCulture; }
std::string RegionName() { return Host().Locale().Region; }

std::string CultureLanguageCode() {
  const std::string culture = CultureName();
  return culture.substr(0, culture.find('-'));
}

std::string UniqueId() { return Host().UniqueId(); }

std::string ApplicationVersion() { return Host().ApplicationVersion(); }
bool IsEditor() { return Host().Mode().IsEditor; }
bool IsDevelopmentBuild() { return Host().Mode().IsDevelopmentBuild; }

void OpenUrl(std::string_view url) { Host().OpenUrl(url); }

}  // namespace Orvalis::device
