#pragma once

namespace CoreKit {

/// The part of `RegisterNativeBridge` that the bridge's views need, without the agent hub's start hook: the view kit's
/// classes, the screen adapters and "CoreKit.ScreenAdaptComponent".
void RegisterViewClasses();

}  // namespace CoreKit
