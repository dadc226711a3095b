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

/// The board starts the real-name module, which meets a player whom it does not know with its guide, and a returning
/// minor with a word on the evening; the real-name chapter deals with them. Either may come up in a step of the guest's
/// chapter, which allows them.
void AllowRealNameStart(Tour& tour);

/// A tester's device keeps the real-name module's clock where the tour last pinned it, which the module's last tick
/// stored: started on the device's own clock, the module would find it behind that and warn. Call it before the
/// launch.
void ResumeRealNameClock();

/// Each has a file of its own, and begins where the one before it ends.
inline constexpr void (*kChapters[])(Tour&) = {TourConsent,      TourLaunch,      TourLanterns,   TourOptions,
                                               TourSignIn,       TourChannel,     TourGuest,      TourRealName,
                                               TourGuestReturns, TourPhoneSignUp, TourAccountPage};

}  // namespace Orvalis::sample
