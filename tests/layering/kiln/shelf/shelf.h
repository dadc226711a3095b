#pragma once

// One way only, from its folder to the top.
#include "orvalis/kiln/fire.h"
