#pragma once

// A game's header, for the test of the include check: it may include a room's face, and neither a room's inside nor a
// folder of orvalis/ that is no room.
#include "orvalis/base/async/task.h"
#include "orvalis/base/http/transport/internal/deadline.h"
#include "orvalis/lantern/lantern.h"
