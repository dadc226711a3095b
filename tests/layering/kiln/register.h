#pragma once

// A room named kiln, for the test of the include check: its roof may include every folder of it.
#include "orvalis/kiln/glaze/glaze.h"
#include "orvalis/kiln/shelf/shelf.h"
