#pragma once

#include <memory>

#include "orvalis/service_core/privacy/agreement_client.h"
#include "orvalis/service_core/service_core.h"

namespace Orvalis::sample {

/// What the game holds of the library's services. It must end before the engine.
struct GameServices {
  std::shared_ptr<Services::Core::OrvalisServiceCore> Core;
  std::shared_ptr<Services::Core::AgreementClient> Agreements;
};

/// Once the store's SDK is ready, starts the service core on the backend, as the library's bootstrap does, and asks for
/// consent unless the player gave it before. The consent window then lies over everything.
std::shared_ptr<GameServices> StartServices();

}  // namespace Orvalis::sample
