#include "orvalis/net/register.h"

#include "orvalis/net/rpc/dns/android_alipdns_helper.h"
#include "orvalis/platform/scene/engine.h"

namespace Orvalis {

void RegisterNet() {
  auto& hook = EngineEvents::Current().BeforeFirstScene;
  hook -= &Alibaba::pdns::Android::AndroidAlipdnsHelper::InitMainThread;
  hook += &Alibaba::pdns::Android::AndroidAlipdnsHelper::InitMainThread;
}

}  // namespace Orvalis
