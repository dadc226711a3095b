#pragma once

#include "orvalis/base/api.h"

namespace Orvalis {

/// Makes the view kit's components known to templates and, unless the game installed views of its own, installs the
/// login window and its views as the runtime's `AccountViews`. Before the account bootstrap.
///
/// From then on the back key goes to the account views first, which take it while one of them is shown: each answers
/// as its exit button would. The game hears of it through `ui::BackPressed` only when none is shown.
ORVALIS_API void RegisterAccounts();

}  // namespace Orvalis
