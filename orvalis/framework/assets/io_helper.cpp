/*
 * Carries out file and folder operations on paths given as text. Back slashes are turned into
 * forward ones before the file system sees a path. Apart from Exists, the operations do their work
 * as a step inside Reporting, which logs what the step throws, so a step can simply throw to give
 * up. Copy and CopyFile share CopyBlocks and differ in how they treat a missing destination
 * folder, while CopyDirectory builds on CopyFile. No state is kept between calls.
 */
#include "orvalis/framework/assets/io_helper.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include "orvalis/base/bytes.h"
#include "orvalis/base/io/file.h"
#include "orvalis/platform/device/console.h"

namespace brinnet {

namespace fs = std::filesystem;
using namespace Orvalis;

namespace {

// Turns "a\b" into "a/b" on every platform, so a name that really contains a back slash cannot be
// reached where the system allows one.
std::string Slashed(std::string_view path) {
  std::string slashed(path);
  std::ranges::replace(slashed, '\\', '/');
  return slashed;
}

fs::path PathOf(std::string_view path) { return fs::path(Slashed(path)); }

/// Runs `step`, and turns what it throws into the two error lines.
template <class Step>
void Reporting(const std::string& doing, Step step) {
  try {
    step();
  } catch (const std::exception& error) {
    // GetFiles passes an empty text, and so logs the reason alone.
    if (!doing.empty()) console::Error(doing);
    console::Error(error.what());
  }
}

// If the comparison fails, for example because a path is missing, the answer is false. Copying or
// moving to a new name therefore goes ahead.
bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error) && !error;
}

void CreateParentFolder(const fs::path& path) {
  // A bare name such as "a.txt" has no parent part, and there is no folder to create for it.
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
}

/// Writes blocks of 1024 bytes to a draft, which replaces the destination once the whole source has been read.
void CopyBlocks(const fs::path& source, const fs::path& destination) {
  io::AtomicFile output(destination);
  io::ReadFileInPieces(source, [&](ByteView piece) {
    // A piece of 2500 bytes goes out as 1024, 1024 and 452; an empty piece writes nothing.
    for (std::size_t at = 0; at < piece.size(); at += 1024)
      output.Write(piece.subspan(at, std::min<std::size_t>(1024, piece.size() - at)));
  });
  // Reached only if the reading did not throw; until then the destination keeps its old content.
  output.Commit();
}

}  // namespace

std::optional<std::vector<std::string>> IOHelper::GetFiles(std::string_view path) {
  if (path.empty()) return std::nullopt;
  std::optional<std::vector<std::string>> files;
  Reporting("", [&] {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(PathOf(path))) {
      if (entry.is_regular_file()) found.push_back(entry.path().generic_string());
    }
    // Assigned only after the whole walk, so an error halfway gives none and not a partial list.
    // An empty folder gives an empty list.
    files = std::move(found);
  });
  return files;
}

bool IOHelper::Exists(std::string_view path) {
  if (path.empty()) return false;
  std::error_code error;
  // This overload reports trouble through the error code and returns false, so a path that cannot
  // be examined counts as absent.
  return fs::exists(PathOf(path), error);
}

void IOHelper::Delete(std::string_view path) {
  Reporting("Delete Error " + std::string(path), [&] {
    const fs::path target = PathOf(path);
    // Both tests follow links, but the removal takes the link itself and leaves its target. What
    // is neither file nor folder stays.
    if (fs::is_regular_file(target)) {
      fs::remove(target);
    } else if (fs::is_directory(target)) {
      fs::remove_all(target);
    }
  });
}

void IOHelper::Copy(std::string_view srcPath, std::string_view dstPath) {
  Reporting("Copy Error " + std::string(srcPath) + " " + std::string(dstPath), [&] {
    const fs::path source = PathOf(srcPath), destination = PathOf(dstPath);
    if (!fs::is_regular_file(source) || SameFile(source, destination)) return;
    CreateParentFolder(destination);
    CopyBlocks(source, destination);
  });
}

void IOHelper::Move(std::string_view srcPath, std::string_view dstPath) {
  Reporting("Move Error " + std::string(srcPath) + " " + std::string(dstPath), [&] {
    const fs::path source = PathOf(srcPath), destination = PathOf(dstPath);
    // The rename below would fail on a missing source, so that case ends here without a log line.
    if (SameFile(source, destination) || !fs::exists(source)) return;
    CreateParentFolder(destination);
    // On some systems a rename would quietly replace an empty folder; this check makes a taken
    // name an error for folders everywhere.
    if (fs::is_directory(source) && fs::exists(destination)) {
      throw fs::filesystem_error("The destination exists already", source, destination,
                                 std::make_error_code(std::errc::file_exists));
    }
    // A rename replaces a file at the destination in one step.
    fs::rename(source, destination);
  });
}

void IOHelper::CopyFile(std::string_view srcPath, std::string_view dstPath) {
  if (srcPath.empty() || dstPath.empty()) return;
  Reporting("CopyFile Error " + std::string(srcPath) + " " + std::string(dstPath), [&] {
    const fs::path source = PathOf(srcPath), destination = PathOf(dstPath);
    if (!fs::is_regular_file(source) || SameFile(source, destination)) return;
    // Unlike Copy, a missing folder is an error here, thrown so that Reporting logs it. A bare
    // file name has no parent part and passes.
    if (destination.has_parent_path() && !fs::is_directory(destination.parent_path())) {
      throw io::IoError("write", destination, std::make_error_code(std::errc::no_such_file_or_directory));
    }
    CopyBlocks(source, destination);
  });
}

void IOHelper::CreateDirectory(std::string_view path) {
  if (path.empty()) return;
  Reporting("CreateDirectory Error " + std::string(path), [&] { fs::create_directories(PathOf(path)); });
}

void IOHelper::ClearDirectory(std::string_view path) {
  if (path.empty()) return;
  Reporting("ClearDirectory Fail " + std::string(path), [&] {
    const fs::path folder = PathOf(path);
    if (!fs::is_directory(folder)) return;
    // Subfolders are deleted only after the walk has ended. If a file cannot be removed, the
    // exception leaves first and they are all still intact.
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.is_directory()) {
        folders.push_back(entry.path());
      } else {
        fs::remove(entry.path());
      }
    }
    for (const fs::path& inner : folders) fs::remove_all(inner);
  });
}

void IOHelper::CopyDirectory(std::string_view srcPath, std::string_view dstPath) {
  if (srcPath.empty() || dstPath.empty()) return;
  std::string source = Slashed(srcPath), destination = Slashed(dstPath);
  if (!fs::is_directory(source)) return;
  if (!source.ends_with('/')) source += '/';
  // The target is built by joining plain text, so without this slash "out" and "a.txt" would
  // become "outa.txt".
  if (!destination.ends_with('/')) destination += '/';
  Reporting("CopyDirectory Error " + source + " " + destination, [&] {
    // Listed first, so that a destination inside the source is not walked into.
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
      // Only files are listed, so an empty subfolder gets no counterpart at the destination.
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
    // Only the source folder at the start of each path is replaced.
    for (const fs::path& file : files) {
      // With source "in/" and destination "out/", the file "in/sub/a.txt" becomes "sub/a.txt" and
      // then "out/sub/a.txt".
      const fs::path target = destination + file.lexically_relative(source).generic_string();
      // Needed first, because CopyFile refuses a destination whose folder is missing. CopyFile
      // logs its own failures, which lets the loop go on to the next file.
      CreateParentFolder(target);
      CopyFile(file.generic_string(), target.generic_string());
    }
  });
}

}  // namespace brinnet
