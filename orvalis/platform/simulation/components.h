#pragma once

/// Physics, sound and particles. These components hold the state that a game sets and reads; nothing here moves,
/// collides or sounds.
namespace Orvalis::simulation {

/// Makes this folder's component classes known to templates, each under its class name. The host calls it once per
/// runtime, before it loads a template.
void RegisterComponents();

}  // namespace Orvalis::simulation
