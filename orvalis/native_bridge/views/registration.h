#pragma once

namespace CoreKit {

/// The part of `RegisterNativeBridge` that the SDK's views need: their component classes, and the start hook of the
/// screen adaptation.
void RegisterViews();

}  // namespace CoreKit
