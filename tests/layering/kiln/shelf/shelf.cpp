// Includes glaze/, which includes this folder, and rack/ below it, which includes this folder's top.
#include "orvalis/kiln/shelf/shelf.h"

#include "orvalis/kiln/glaze/glaze.h"
#include "orvalis/kiln/shelf/rack/rack.h"
