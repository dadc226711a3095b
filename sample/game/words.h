#pragma once

#include <string>

#include "orvalis/platform/scene/scene_object.h"

namespace Orvalis::sample {

/// The game's own English text in the device's language, from the resource "words". What that lacks stays English.
std::string Translate(const std::string& english);

/// The same for every label and list below `root`.
void TranslateTree(const SceneObject& root);

}  // namespace Orvalis::sample
