#pragma once

namespace HostCommon {

/// Makes the real-name view kit's windows and widgets and the module's screen adapters known to templates, and
/// subscribes the adaptation's start hook. The host calls it once per runtime, before the first scene.
void RegisterHostCommon();

}  // namespace HostCommon
