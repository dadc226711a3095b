#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "sandbox/program/flags.h"
#include "sandbox/program/publication.h"

namespace Orvalis::sandbox {

/// The file in the data folder that the program holds locked while it serves.
inline constexpr const char* kDataLockFile = "orvalis-sandbox.lock";

/// What orvalis-sandbox's command line says.
struct ProgramOptions {
  bool Help = false;
  std::filesystem::path Data;
  /// Where the settings file goes besides the data folder, if anywhere.
  std::filesystem::path Settings;
  std::string Game = "demo";
  std::filesystem::path Patch;
  /// Names the folder that the patch is served in, as the version record of the game names its stored patch. The
  /// launcher downloads the URL that the configuration gives, so the two need not match.
  std::string Version = "1.0";
  std::filesystem::path Content;
  std::filesystem::path Rules;
  Publication Published;
  /// en, zh or vi.
  std::string Consent = "en";
};

/// Of two values for one flag the later holds. Checks that the files and folders named exist, that the patch's header
/// is that of a signed patch and that the settings go apart from what the data folder keeps, and reads the
/// publication. Throws `UsageError`, whose message fits on one line.
ProgramOptions ParseProgramOptions(std::span<char* const> arguments);

/// Throws `UsageError` if `--settings` names a file that the data folder keeps, however it is spelt: through "./" or
/// "..", a link on the way, or a link in its own place. The settings file there, which the program writes itself, may
/// be named. A link that leads nowhere yet may lead into the folder once it exists, so check again then.
void RequireSettingsApartFromData(const ProgramOptions& options);

std::string_view ProgramUsage();

}  // namespace Orvalis::sandbox
