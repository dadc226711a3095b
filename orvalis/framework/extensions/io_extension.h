#pragma once

#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/platform/ui/host/color.h"

namespace brinnet {

/// Folders and files. Failures throw `std::filesystem::filesystem_error`.
class ORVALIS_API IOExtension {
 public:
  static std::string_view CreateDirIfNotExists(std::string_view path);
  /// With everything in it.
  static void DeleteDirIfExists(std::string_view path);
  /// Afterwards the folder is there and empty.
  static void EmptyDirIfExists(std::string_view path);
  /// Whether there was a file.
  static bool DeleteFileIfExists(std::string_view path);
  /// Joined by one "/" where neither part brings one; an empty part adds nothing, and an absolute second part wins.
  static std::string CombinePath(std::string_view path, std::string_view toCombine);
};

class ORVALIS_API ColorExtension {
 public:
  static constexpr Orvalis::ui::Color White{1, 1, 1, 1};

  /// Such as "#C5563CFF"; opaque black for what does not parse.
  static Orvalis::ui::Color HtmlStringToColor(std::string_view text);
};

}  // namespace brinnet
