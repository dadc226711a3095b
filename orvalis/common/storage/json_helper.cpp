#include "orvalis/common/storage/json_helper.h"

#include "orvalis/common/hub/contracts.h"

namespace Orvalis::Common {

static_assert(Inject<JsonFacade, Utils::IJson>);

std::shared_ptr<Utils::IJson> JsonFacade::AgentFor(std::string_view operation) const {
  auto agent = agent_.Get();
  if (!agent) log_.LogError(text::Format("{0} fail, IJson is null", operation));
  return agent;
}

}  // namespace Orvalis::Common
