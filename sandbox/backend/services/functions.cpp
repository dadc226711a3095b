#include "sandbox/backend/services/functions.h"

#include <utility>

#include "sandbox/backend/call.h"

namespace Orvalis::sandbox {

FunctionService::FunctionService(Site& site) : site_(site) {
  Define("Echo", [](const Call& call) { return Ok(call.Body); });
}

void FunctionService::Define(const std::string& name, Site::Handler function) {
  site_.On("POST", "/functions/" + name, Access::Anyone, [function = std::move(function)](const Call& call) {
    try {
      return function(call);
    } catch (const Refusal& refusal) {
      const boost::json::object body{{"errorCode", refusal.Error}, {"message", refusal.Message}, {"ok", false}};
      return Reply::Json(boost::json::serialize(body), refusal.Status);
    }
  });
}

}  // namespace Orvalis::sandbox
