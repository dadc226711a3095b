#pragma once

// Includes board/ beside it, which includes it back, and the top of shelf/, which includes it back too: only the first
// is refused, since a folder's top may use its folders and they its top.
#include "orvalis/kiln/shelf/board/board.h"
#include "orvalis/kiln/shelf/shelf.h"
