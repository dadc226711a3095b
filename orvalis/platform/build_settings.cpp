#include "orvalis/platform/build_settings.h"

#include "orvalis/base/http/network.h"
#include "orvalis/platform/installed.h"

namespace Orvalis {

void BuildSettings::Install(BuildSettings settings) {
  const bool clearSecrets = settings.DangerouslyAllowSecretsOverPlainHttp;
  Installed<const BuildSettings>::Set(std::make_shared<BuildSettings>(std::move(settings)), "build settings");
  http::AllowSecretsOverPlainHttp(clearSecrets);
}

const BuildSettings& BuildSettings::Current() {
  const BuildSettings* settings = Installed<const BuildSettings>::TryGet();
  if (!settings) throw InvalidOperationError("There are no build settings. The host must install them first.");
  return *settings;
}

const BuildSettings* BuildSettings::TryCurrent() { return Installed<const BuildSettings>::TryGet(); }

}  // namespace Orvalis
