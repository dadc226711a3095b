#include "orvalis/launcher/register.h"

#include "orvalis/accounts/register.h"
#include "orvalis/common/register.h"
#include "orvalis/framework/register.h"
#include "orvalis/launcher/load_dll.h"
#include "orvalis/native_bridge/register.h"
#include "orvalis/net/register.h"
#include "orvalis/platform/register.h"
#include "orvalis/platform/scene/component_registry.h"
#include "orvalis/service_core/register.h"

namespace Orvalis {

void RegisterLauncher() {
  RegisterPlatform();
  RegisterCommon();
  RegisterNet();
  RegisterNativeBridge();
  RegisterServiceCore();
  RegisterAccounts();
  RegisterFramework();
  ComponentRegistry::Current().Register<Launch::LoadDll>("LoadDll");
}

}  // namespace Orvalis
