// Includes glaze/, which includes this folder.
#include "orvalis/kiln/shelf/shelf.h"

#include "orvalis/kiln/glaze/glaze.h"
