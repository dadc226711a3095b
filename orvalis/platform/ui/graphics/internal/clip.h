#pragma once

#include "orvalis/platform/scene/component.h"

namespace Orvalis::ui {

/// Confines what lies below its node to the node's rectangle, for the eye and for the pointer.
class Clip final : public Component {};

}  // namespace Orvalis::ui
