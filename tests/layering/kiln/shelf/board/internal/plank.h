#pragma once

// The inside of board/, which counts as board/: it includes rack/, while rack/ includes board/ back.
#include "orvalis/kiln/shelf/rack/rack.h"
