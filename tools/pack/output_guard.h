#pragma once

#include <filesystem>
#include <string_view>

namespace Orvalis::tools {

/// Throws `ArgumentError` if writing `output` would replace `input`, a file that the command reads, which `role` names
/// in the message ("key file"). Files that exist are compared as files, so another spelling of the path or a link on
/// the way is seen; an output that does not exist yet goes by the real path that it would take.
void RefuseToOverwrite(const std::filesystem::path& output, const std::filesystem::path& input, std::string_view role);

/// Throws unless `key` may write the public half of the key in `keyFile` to `publicFile`: another file, which is
/// missing, holds no key, or holds that public half already. Any other key there may be a private one, and is never
/// written over. Throws `FormatError` if the two files are swapped, `ArgumentError` otherwise.
void RequireFreePublicFile(const std::filesystem::path& keyFile, const std::filesystem::path& publicFile);

}  // namespace Orvalis::tools
