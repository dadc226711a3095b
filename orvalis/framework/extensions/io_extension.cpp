/*
 * Helpers over `std::filesystem` that test what is at a path before they create or delete it, plus
 * a colour parser with a fallback.
 */
#include "orvalis/framework/extensions/io_extension.h"

#include <filesystem>

namespace brinnet {

namespace fs = std::filesystem;

// Returns the caller's own view, which is good no longer than the text behind it.
std::string_view IOExtension::CreateDirIfNotExists(std::string_view path) {
  if (!fs::is_directory(path)) fs::create_directories(path);
  return path;
}

void IOExtension::DeleteDirIfExists(std::string_view path) {
  if (fs::is_directory(path)) fs::remove_all(path);
}

void IOExtension::EmptyDirIfExists(std::string_view path) {
  DeleteDirIfExists(path);
  fs::create_directories(path);
}

bool IOExtension::DeleteFileIfExists(std::string_view path) {
  if (!fs::is_regular_file(path)) return false;
  fs::remove(path);
  return true;
}

std::string IOExtension::CombinePath(std::string_view path, std::string_view toCombine) {
  // Appending an empty path would add a separator, such as "a/" for "a".
  if (toCombine.empty()) return std::string(path);
  return (fs::path(path) / fs::path(toCombine)).string();
}

Orvalis::ui::Color ColorExtension::HtmlStringToColor(std::string_view text) {
  return Orvalis::ui::Color::Parse(text).value_or(Orvalis::ui::Color{0, 0, 0, 1});
}

}  // namespace brinnet
