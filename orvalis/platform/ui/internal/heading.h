#pragma once

#include "orvalis/platform/scene/component.h"

namespace Orvalis::ui {

/// Marks the title of a window, which messages that float over the windows keep clear of. Of nested headings the
/// outermost counts.
class Heading final : public Component {};

}  // namespace Orvalis::ui
