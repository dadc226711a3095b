#pragma once

#include "orvalis/base/bytes.h"

namespace Orvalis::io {

/// The PNG file of a picture whose `rgb` holds row after row from the top, three bytes to a pixel. Throws
/// `ArgumentError` if the picture is empty or `rgb` has another size.
Bytes EncodePng(int width, int height, ByteView rgb);

}  // namespace Orvalis::io
