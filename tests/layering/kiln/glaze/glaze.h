#pragma once

// Includes the top and shelf/, while shelf/ includes it back: only the second is refused.
#include "orvalis/kiln/fire.h"
#include "orvalis/kiln/shelf/shelf.h"
