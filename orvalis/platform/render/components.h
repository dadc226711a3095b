#pragma once

namespace Orvalis::render {

/// Makes this folder's component classes known to templates, each under its class name. The host calls it once per
/// runtime, before it loads a template.
void RegisterComponents();

}  // namespace Orvalis::render
