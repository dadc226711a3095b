#pragma once

#include "orvalis/base/api.h"
#include "orvalis/platform/render/renderer.h"

namespace Orvalis::render {

/// Implemented by a component that hears when some camera begins to see a renderer on its object, and when none
/// sees it any longer.
class ORVALIS_API VisibilityHandler {
 public:
  virtual void OnBecameVisible() = 0;
  virtual void OnBecameInvisible() = 0;

 protected:
  ~VisibilityHandler() = default;
};

/// Tells the enabled handlers on the renderer's object of a change. Nothing here rasterises, so a host, a culling
/// pass or a test reports what cameras see. What a handler throws is logged, and the others still hear of it.
ORVALIS_API void ReportVisibility(Renderer& renderer, bool visible);

}  // namespace Orvalis::render
