#pragma once

// The room's types that other headers name without using them: a header that only holds them by pointer or reference,
// or names them in a signature, includes this in place of their own headers.

#include <cstdint>

namespace Orvalis::Announcement::V1 {

/// Its values and names are in announcement_client.h.
enum class AnnouncementMultiLangKind : std::int32_t;

}  // namespace Orvalis::Announcement::V1
