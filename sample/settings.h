#pragma once

#include "orvalis/platform/build_settings.h"

namespace Orvalis::sample {

/// The sample's deployment. Its keys are made up anew for each build folder.
BuildSettings Settings();

}  // namespace Orvalis::sample
