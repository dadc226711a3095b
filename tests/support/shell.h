#pragma once

#include <filesystem>
#include <string>

namespace Orvalis::test {

/// Runs a shell command in `folder` and returns its output, so that expected bytes can come from an independent tool
/// such as `openssl`. Throws, with what the command complained of, if it fails.
std::string RunShell(const std::filesystem::path& folder, const std::string& command);

}  // namespace Orvalis::test
