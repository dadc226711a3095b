#include "orvalis/platform/build_settings.h"

#include "orvalis/base/http/network.h"
#include "orvalis/platform/installed.h"

namespace Orvalis {

void BuildSettings::Install(BuildSettings settings) {
  const bool clearSecrets = settings.DangerouslyAllowSecretsOverPlainHttp;
  std::vector<std::string> pinned = settings.Pins.Domains;
  Installed<const BuildSettings>::Set(std::make_shared<BuildSettings>(std::move(settings)), "build settings");
  http::AllowSecretsOverPlainHttp(clearSecrets);
  // A build that pins its domains sends secrets nowhere else, whoever names the host.
  http::LimitSecretsToDomains(std::move(pinned));
}

const BuildSettings& BuildSettings::Current() {
  const BuildSettings* settings = Installed<const BuildSettings>::TryGet();
  if (!settings) throw InvalidOperationError("There are no build settings. The host must install them first.");
  return *settings;
}

const BuildSettings* BuildSettings::TryCurrent() { return Installed<const BuildSettings>::TryGet(); }

}  // namespace Orvalis
