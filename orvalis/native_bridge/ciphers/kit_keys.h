#pragma once

#include <string>

#include "orvalis/base/api.h"

// Each is unscrambled from the build settings at every call, so that no clear key is kept. They throw
// `ArgumentError` if the settings hold no pass phrase.
namespace CoreKit::Util {

/// The password of the distribution configuration and of the host state.
ORVALIS_API std::string DistroKeyText();

/// The text that the IV of the kit's DES cipher is made of.
ORVALIS_API std::string IvText();

}  // namespace CoreKit::Util
