#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"

namespace Orvalis::sync {

enum class Fetched { Saved, NotModified };

/// One attempt, on the pool, to put what `url` holds in place of `file`. With `checkEtag` the file's MD5 is offered as
/// its tag. Any failure leaves the old file as it was; an error status is an `http::RequestError`.
ORVALIS_API Task<Fetched> Download(std::string url, std::filesystem::path file, bool checkEtag);

/// Whether the file exists and has that MD5, in either letter case. It blocks.
ORVALIS_API bool HasDigest(const std::filesystem::path& file, std::string_view md5);

/// Joins parts of a URL or a path with exactly one "/" between them.
ORVALIS_API std::string Combine(std::string_view uri1, std::string_view uri2);
ORVALIS_API std::string Combine(std::string_view uri1, std::string_view uri2, std::string_view uri3);

}  // namespace Orvalis::sync
