#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>

namespace Orvalis::tools {

/// Files from elsewhere, by the path at which they count as lying in the content folder.
using Additions = std::map<std::string, std::filesystem::path>;

struct PackReport {
  std::size_t Assets = 0;
  std::size_t Bundles = 0;
};

/// Packs the folder `content`, as `orvalis-pack content --help` describes, into bundles and a catalog in `output`.
/// Bundles that only the previous catalog there named are removed. A mistake in the content throws an `Error` that
/// names the file, before anything is written.
PackReport PackContent(const std::filesystem::path& content, const std::filesystem::path& output,
                       const Additions& additions = {});

}  // namespace Orvalis::tools
