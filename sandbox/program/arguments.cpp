/*
 * Turns the command line into a ProgramOptions, or refuses it with a UsageError. One pass over the
 * flags checks each value as it is met and stores it. What depends on the final values waits until
 * the pass is over: the required data folder, the patch's header and the place of the settings
 * file. Failures from reading a bundle or a publication are reworded as usage errors on one line,
 * so the program can report them all alike. RequireSettingsApartFromData keeps no state and can
 * run again once the data folder exists.
 */
#include "sandbox/program/arguments.h"

#include <fmt/core.h>

#include <algorithm>
#include <vector>

#include "orvalis/platform/assets/content/bundle.h"
#include "sandbox/program/stage.h"

namespace Orvalis::sandbox {
namespace {

namespace fs = std::filesystem;

// The error_code overload reports a path that cannot be examined as no file, so it too ends in a
// UsageError rather than a filesystem_error. The path comes back as it was given, relative or not.
fs::path ExistingFile(std::string_view flag, std::string_view path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) throw UsageError(fmt::format("{} names no file: '{}'", flag, path));
  return path;
}

fs::path ExistingFolder(std::string_view flag, std::string_view path) {
  std::error_code error;
  if (!fs::is_directory(path, error)) throw UsageError(fmt::format("{} names no folder: '{}'", flag, path));
  return path;
}

/// A value that stands in a path of the server, as the game's name and version do.
std::string PathPart(std::string_view flag, std::string_view text) {
  // '/' and '\\' would add a path level, '?' and '#' would end the path of a URL, and '%' would
  // start an escape. Dots are refused only as the whole name, so "1.0" passes and ".." does not.
  // An empty text never gets here, because Flags::Value refuses it.
  if (text.find_first_of("/\\?#% ") != std::string_view::npos || text == "." || text == "..") {
    throw UsageError(fmt::format("{} takes a name without '/', '\\', '?', '#', '%' or spaces, not '{}'", flag, text));
  }
  return std::string(text);
}

/// A bundle that is numbered and names its game and version, as orvalis-pack signs it. The signature is left to the
/// device, which holds the public key, and so are the game and the version.
void RequireSignedPatch(const fs::path& file) {
  bool numbered = false;
  try {
    const assets::Bundle bundle(file);
    if (bundle.HeaderTarget()) return;
    // Reached only when the header names no target. The result is carried out of the try block so
    // that the refusal below is thrown outside it; inside, the handler would catch it and put the
    // flag in front twice.
    numbered = bundle.HeaderSequence().has_value();
  } catch (const std::exception& error) {
    // Fits the bundle's message into one line: line breaks become spaces, and the final full stop
    // goes because main continues the sentence with "; --help lists the flags".
    std::string message = error.what();
    std::ranges::replace(message, '\n', ' ');
    if (message.ends_with('.')) message.pop_back();
    throw UsageError(fmt::format("--patch names no signed patch: {}", message));
  }
  throw UsageError(fmt::format("--patch names no signed patch: {} {}; orvalis-pack patch makes one", file.string(),
                               numbered ? "names no game and version" : "has no sequence number"));
}

/// Follows every link that leads somewhere, and "." and "..", as the system would on opening the path.
fs::path Resolved(const fs::path& path) {
  // Absolute first: of a relative path whose first part does not exist, `weakly_canonical` gives the path unchanged.
  const fs::path absolute = fs::absolute(path);
  std::error_code error;
  fs::path resolved = fs::weakly_canonical(absolute, error);
  // A path that cannot be resolved, such as one through a loop of links, is still compared by its
  // spelling, with "." and ".." folded away.
  return error ? absolute.lexically_normal() : resolved;
}

Publication Published(std::string_view path) {
  try {
    return Publication::Read(ExistingFile("--publish", path));
  } catch (const UsageError&) {
    // ExistingFile has already named the flag in its message; the handler below would name it a
    // second time.
    throw;
  } catch (const std::exception& error) {
    std::string message = error.what();
    std::ranges::replace(message, '\n', ' ');
    throw UsageError(fmt::format("--publish: {}", message));
  }
}

}  // namespace

ProgramOptions ParseProgramOptions(std::span<char* const> arguments) {
  ProgramOptions options;
  // Each value is checked even if a later one for the same flag replaces it, so a bad first
  // --publish file fails despite a good second one. The views point into the argument array and
  // need no copy while parsing.
  for (Flags flags(arguments); flags;) {
    const std::string_view flag = flags.Next();
    if (flag == "--help" || flag == "-h") {
      // Does not end the loop: an unknown flag after --help is still refused.
      options.Help = true;
    } else if (flag == "--data") {
      options.Data = flags.Value();
    } else if (flag == "--settings") {
      options.Settings = flags.Value();
    } else if (flag == "--game") {
      options.Game = PathPart(flag, flags.Value());
    } else if (flag == "--patch") {
      options.Patch = ExistingFile(flag, flags.Value());
    } else if (flag == "--version") {
      options.Version = PathPart(flag, flags.Value());
    } else if (flag == "--content") {
      options.Content = ExistingFolder(flag, flags.Value());
    } else if (flag == "--rules") {
      options.Rules = ExistingFile(flag, flags.Value());
    } else if (flag == "--publish") {
      options.Published = Published(flags.Value());
    } else if (flag == "--consent") {
      const std::string_view language = flags.Value();
      // Stricter than ConsentIn, which falls back to English: a mistyped language is refused here
      // instead of quietly showing English pages.
      if (language != "en" && language != "zh" && language != "zh-TW" && language != "vi") {
        throw UsageError(fmt::format("--consent takes en, zh, zh-TW or vi, not '{}'", language));
      }
      options.Consent = language;
    } else {
      throw UsageError(fmt::format("unknown flag '{}'", flag));
    }
  }
  // Comes before the check for --data, so --help works alone.
  if (options.Help) return options;
  if (options.Data.empty()) throw UsageError("--data DIR is required");
  std::error_code error;
  // A folder that does not exist yet passes, since it is made when serving starts. Only something
  // that exists and is not a folder is refused.
  if (fs::exists(options.Data, error) && !fs::is_directory(options.Data, error)) {
    throw UsageError(fmt::format("--data names a file, not a folder: '{}'", options.Data.string()));
  }
  // Waits until the loop is over, so only the patch that holds in the end is opened.
  if (!options.Patch.empty()) RequireSignedPatch(options.Patch);
  RequireSettingsApartFromData(options);
  return options;
}

void RequireSettingsApartFromData(const ProgramOptions& options) {
  if (options.Settings.empty()) return;
  // A settings file written there would replace it: without the root's key the folder never serves again, and with
  // the lock replaced a second program could serve it beside the first.
  const fs::path settings = Resolved(options.Settings);
  // connection.json is absent from this list on purpose: the program writes it in the data folder
  // itself, so naming it does no harm.
  std::vector<std::string_view> kept(Stage::kKeptFiles.begin(), Stage::kKeptFiles.end());
  kept.emplace_back(kDataLockFile);
  for (const std::string_view name : kept) {
    // Both sides are resolved, because the data folder or a kept file may itself be reached
    // through a link. With --data d and --settings d/../d/root.pem, both become the absolute path
    // of d/root.pem and the settings are refused.
    if (Resolved(options.Data / name) == settings) {
      throw UsageError(
          fmt::format("--settings names {}, which the data folder keeps: '{}'", name, options.Settings.string()));
    }
  }
}

// The text holds braces in its JSON example, so it must be printed as an argument of a format, as
// main does, and never as the format itself. Its defaults repeat those of ProgramOptions and
// change with them.
std::string_view ProgramUsage() {
  return R"(Usage: orvalis-sandbox --data DIR [FLAG...]

Serves on 127.0.0.1 what a game signs in, reads and patches against: the backend's accounts and their site, its
services (announcements, mail, configuration, consent pages, ...), the base servers with their address service and
real-name calls, the real-name rule folders, the game's patch and its content. The certificates come from a root of
its own, which stays in DIR with the accounts and sessions, so a restart keeps both. One orvalis-sandbox at a time
serves DIR: a second start on it is refused.

On start it writes DIR/connection.json: the host names and the loopback ports they are mapped to, the root in PEM and
its thumbprint, the endpoints of the game's build settings and the consent agreements of the sandbox channel. A game
reads it with sandbox::ConnectionSettings: Read, then Fill before BuildSettings::Install, and Apply once its Runtime
is made. When all is served it prints one line,
"orvalis-sandbox: ready, settings in FILE". It prints the codes and mails that it sends to phones and mailboxes, and
a line for each account that it makes, with its uid ("[New account] uid 100001, kind Phone"); uids are given in order
from 100001. It stops on SIGINT or SIGTERM, when it marks the settings file as stopped.

  --data DIR         where the accounts, sessions, root and settings file are kept (required)
  --settings FILE    write the settings file here as well; not over a file that DIR keeps
  --game NAME        the game that the address service lists and the rule folders are for (default: demo)
  --patch FILE       serve this signed patch, as orvalis-pack patch made it; another file is refused
  --version VERSION  the folder that the patch is served in (default: 1.0): the configuration's "Hotfix"/"cdn" then
                     says https://api.orvalis.test/cdn/VERSION/Android/hotfix. The launcher downloads whatever
                     URL "cdn" says, so this need not match the game's version record
  --content DIR      serve every file below DIR, with a manifest.json, at https://api.orvalis.test/content/
  --rules FILE       serve this file as the real-name rules, RealNameConfig.data: the file that orvalis-pack config
                     (or orvalis_pack_config) writes to an output of that name, with the game's rule key
  --publish FILE     publish the announcements, mail and people of this JSON file:
                       {"announcements": [{"title": "Upkeep", "body": "2 to 4 am", "kind": 2, "sinceDays": -1,
                                           "untilDays": 7, "format": 0}],
                        "mail": [{"uid": 100001, "title": "Welcome", "content": "...", "sender": "System",
                                  "attachments": {"gem": 100}}],
                        "people": [{"idNumber": "11010519900101007X", "name": "...", "born": "1990-01-01",
                                    "check": "verified"}]}
                     days count from the start; the identity check knows only these people; check is verified,
                     pending or refused
  --consent LANG     the consent agreements in en (the default), zh, zh-TW or vi
  --help             print this text
)";
}

}  // namespace Orvalis::sandbox
