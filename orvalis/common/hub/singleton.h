#pragma once

#include "orvalis/base/async/singleton.h"

// An instance belongs to its class, so one base serves every family.

namespace Orvalis::Common {
using Orvalis::Singleton;
}

namespace Orvalis::Services::Core::Libs {
using Orvalis::Singleton;
}
