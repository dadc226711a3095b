#include "sandbox/backend/services/time.h"

#include <string>

#include "sandbox/backend/call.h"

namespace Orvalis::sandbox {

void ServeTime(Site& site) {
  site.On("GET", "/Time/UtcNow", Access::Anyone, [&site](const Call&) {
    return Ok(boost::json::object{{"time", std::to_string(site.Now().ToUnixTimeMilliseconds())}});
  });
}

}  // namespace Orvalis::sandbox
