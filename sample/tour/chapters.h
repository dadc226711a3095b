#pragma once

#include "sample/tour/tour.h"

namespace Orvalis::sample {

void TourSignIn(Tour& tour);
void TourChannel(Tour& tour);

/// Each has a file of its own, and begins where the one before it ends.
inline constexpr void (*kChapters[])(Tour&) = {TourSignIn, TourChannel};

}  // namespace Orvalis::sample
