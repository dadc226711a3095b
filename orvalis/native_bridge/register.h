#pragma once

namespace CoreKit {

/// Makes the bridge's classes known by name and subscribes its start hooks. The host calls it once, before
/// `Engine::Start`. A game adds agents of its own to the `ComponentRegistry` as "CoreKit.Agent.<class>".
void RegisterNativeBridge();

}  // namespace CoreKit
