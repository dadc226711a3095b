// The service core and a service client: a gift code and the remote configuration.
#pragma once

#include <memory>
#include <string>

#include "orvalis/base/async/task.h"
#include "orvalis/service_clients/player/gift_code_client.h"
#include "orvalis/service_core/service_core.h"

namespace Orvalis::examples {

/// Needs a signed-in player.
Task<std::string> Redeem(std::shared_ptr<Services::Core::OrvalisServiceCore> core, std::string code);

/// The patch's content server from the remote configuration, or empty.
Task<std::string> PatchCdn(std::shared_ptr<Services::Core::OrvalisServiceCore> core);

/// The same exchange through the gift-code service's own client.
Task<GiftCode::V1::ExchangeReply> RedeemDirectly(std::shared_ptr<Services::Core::OrvalisServiceCore> core,
                                                 std::string code);

}  // namespace Orvalis::examples
