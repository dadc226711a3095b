#pragma once

namespace Orvalis::sample {

/// Asks for consent through the started SDK unless the player gave it before. The consent window then
/// lies over everything.
void AskForConsent();

}  // namespace Orvalis::sample
