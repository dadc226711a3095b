#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "orvalis/base/io/file.h"

namespace Orvalis::test {

/// Every file below `folder`, hidden ones included, by its relative name.
inline std::map<std::string, std::string> FolderContent(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& found : std::filesystem::recursive_directory_iterator(folder)) {
    if (!found.is_directory()) files[found.path().lexically_relative(folder)] = io::ReadTextFile(found);
  }
  return files;
}

}  // namespace Orvalis::test
