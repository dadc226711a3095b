// A host that starts, runs one frame and paints it.
#pragma once

#include <filesystem>
#include <string>

#include "desktop/paint/painter.h"

namespace Orvalis::examples {

/// Starts on this thread with its data below `dataFolder` and the content that `orvalis-pack content` packed into
/// `contentFolder`, opens `firstScreen` (a template), taps the middle of the screen, runs a frame and paints it.
/// Everything it installed is ended when it returns.
desktop::Picture RunHost(const std::filesystem::path& dataFolder, const std::filesystem::path& contentFolder,
                         const std::string& firstScreen);

}  // namespace Orvalis::examples
