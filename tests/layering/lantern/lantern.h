#pragma once

// A room named lantern that uses base, for the test of the include check: it may include a face of base and its own
// inside, and not the inside of base.
#include "orvalis/base/async/task.h"
#include "orvalis/base/http/transport/internal/deadline.h"
#include "orvalis/lantern/internal/wick.h"
