#pragma once

#include "sample/tour/tour.h"

namespace Orvalis::sample {

void TourConsent(Tour& tour);
void TourLaunch(Tour& tour);
void TourLanterns(Tour& tour);
void TourOptions(Tour& tour);
void TourSignIn(Tour& tour);
void TourGuest(Tour& tour);
void TourChannel(Tour& tour);
void TourRealName(Tour& tour);
void TourGuestReturns(Tour& tour);
void TourPhoneSignUp(Tour& tour);
void TourAccountPage(Tour& tour);

/// Each has a file of its own, and begins where the one before it ends.
inline constexpr void (*kChapters[])(Tour&) = {TourConsent,      TourLaunch,      TourLanterns,   TourOptions,
                                               TourSignIn,       TourChannel,     TourGuest,      TourRealName,
                                               TourGuestReturns, TourPhoneSignUp, TourAccountPage};

}  // namespace Orvalis::sample
