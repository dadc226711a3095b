#include "orvalis/net/register.h"

#include "orvalis/net/rpc/dns/android_alipdns_helper.h"
#include "orvalis/platform/scene/engine.h"

namespace Orvalis::Net {

void RegisterNet() {
  EngineEvents::Current().BeforeFirstScene += &Alibaba::pdns::Android::AndroidAlipdnsHelper::InitMainThread;
}

}  // namespace Orvalis::Net
