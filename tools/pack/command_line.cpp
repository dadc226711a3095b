/*
 * Turns a list of arguments into one run of a packing command and an exit status. The first
 * argument selects an entry of a command table, whose function gets the remaining arguments,
 * checks them, hands the work to the packers and reports success on the output stream. Failures
 * travel as exceptions up to the entry point, which writes them to the error stream and tells
 * wrong usage from failed work by the exception's type. Help texts sit beside their commands, and
 * a request for help is answered before any command function runs.
 */
#include "tools/pack/command_line.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string_view>

#include "orvalis/base/error.h"
#include "orvalis/base/io/file.h"
#include "orvalis/base/text/encoding.h"
#include "orvalis/base/text/strings.h"
#include "orvalis/base/text/unicode.h"
#include "tools/pack/config_packer.h"
#include "tools/pack/content_packer.h"
#include "tools/pack/metadata_writer.h"
#include "tools/pack/output_guard.h"

namespace Orvalis::tools {
namespace {

using Arguments = std::span<const std::string>;

// Thrown for arguments that cannot be used as given. Its message should be a full sentence, since
// the entry point appends a pointer to --help.
struct UsageError : Error {
  using Error::Error;
};

// Raw literals such as this one are printed exactly as they stand, line breaks and indentation
// included.
constexpr std::string_view kContentHelp = R"(Usage: orvalis-pack content FOLDER OUTPUT [--add PATH=FILE]...

Packs every file below FOLDER, except hidden ones, into bundles and a catalog.json in OUTPUT. A bundle that only the
previous catalog.json there named is removed, if it is a plain file in OUTPUT by a name that this command gives;
anything else that catalog names is left as it is.

  --add PATH=FILE  also pack FILE, as if it lay at PATH below FOLDER

An asset's address is its path without a final ".json", its GUID is derived from its path, and it goes into the
bundle "content". FOLDER/content.json can change that, and give labels:

  {"rules": [{"path": "Enemies/", "bundle": "enemies", "labels": ["enemy"]},
             {"path": "Scenes/Title.template.json", "address": "Title", "guid": "0f8fad5bd9cb469fa16570867728950e"}]}

A path that ends with "/" covers all files below it. Labels add up; otherwise the later rule holds. An empty "guid"
means none.
)";

void AddFile(std::string_view text, Additions& additions) {
  // Splits at the first "=", so a FILE may contain that sign but a PATH cannot: "a=b=c" packs the
  // file "b=c" at the path "a".
  const std::size_t mark = text.find('=');
  // A missing value arrives here as an empty view, has no "=" and is refused by the same test.
  if (mark == 0 || mark == std::string_view::npos) throw UsageError("--add takes PATH=FILE.");
  // `emplace` keeps an entry that is already there and reports it, so a repeated PATH is an error
  // and does not silently replace the first file.
  if (!additions.emplace(text.substr(0, mark), text.substr(mark + 1)).second) {
    throw UsageError(fmt::format("{} is added twice.", text.substr(0, mark)));
  }
}

/// A whole number, or the seconds since 1970 for "now".
std::uint64_t ReadSequence(std::string_view text) {
  if (text == "now") {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The cast drops fractions of a second, so two runs within the same second get the same
    // number.
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
  }
  std::uint64_t sequence = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), sequence);
  // `from_chars` stops at the first character that is no digit: "12x" reads 12 but leaves `end`
  // before the "x", and only the comparison with the text's end refuses it. Signs and leading
  // spaces fail at once, and a number above 64 bits sets `error`.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    throw UsageError("--sequence takes a whole number, or \"now\".");
  }
  return sequence;
}

/// What only "patch" takes.
struct PatchOptions {
  // An empty optional means that the option was not given, which keeps a missing number apart from
  // the valid number 0. RunPatch insists on all of these but the public file.
  std::optional<std::uint64_t> Sequence;
  std::optional<std::string> PublicFile;
  std::optional<std::string> Game;
  std::optional<std::string> Version;
};

/// Gives the arguments that are not options, and gathers the files that "--add" names and, where it is asked for,
/// what "--sequence", "--public", "--game" and "--version" give.
std::vector<std::string> ReadPaths(Arguments arguments, Additions& additions, PatchOptions* patch = nullptr) {
  std::vector<std::string> paths;
  // Options and paths may be mixed in any order; the paths keep theirs, which gives them their
  // meaning. An option's value is consumed by moving `i` on inside its branch. A repeated --add
  // adds another file, while for the other options the last value holds.
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--add") {
      AddFile(++i < arguments.size() ? arguments[i] : std::string_view(), additions);
    } else if (arguments[i] == "--sequence" && patch) {
      patch->Sequence = ReadSequence(++i < arguments.size() ? arguments[i] : std::string_view());
    } else if (arguments[i] == "--public" && patch) {
      // `++i` must come first: it steps to the value, and the bounds test then guards the access
      // after it. The value is taken as it is, even if it starts with a dash.
      if (++i == arguments.size() || arguments[i].empty()) throw UsageError("--public takes the public file.");
      patch->PublicFile = arguments[i];
    } else if (arguments[i] == "--game" && patch) {
      if (++i == arguments.size() || arguments[i].empty()) throw UsageError("--game takes the game's id.");
      patch->Game = arguments[i];
    } else if (arguments[i] == "--version" && patch) {
      if (++i == arguments.size() || arguments[i].empty()) throw UsageError("--version takes the game's version.");
      patch->Version = arguments[i];
    } else if (arguments[i].starts_with('-')) {
      // Catches every other argument with a leading dash, so a path that starts with one has to be
      // written like "./-folder".
      throw UsageError(fmt::format("There is no option {}.", arguments[i]));
    } else {
      paths.push_back(arguments[i]);
    }
  }
  return paths;
}

void RunContent(Arguments arguments, std::ostream& out) {
  Additions additions;
  // Leaves out the patch options, so that only --add is known here.
  const std::vector<std::string> folders = ReadPaths(arguments, additions);
  if (folders.size() != 2 || folders[1].empty()) throw UsageError("Name the content folder and the output folder.");

  const PackReport report = PackContent(folders[0], folders[1], additions);
  out << fmt::format("Packed {} asset(s) into {} bundle(s) in {}\n", report.Assets, report.Bundles, folders[1]);
  for (const std::string& name : report.LeftAlone) {
    out << fmt::format("Left \"{}\" as it is: the old catalog names it, but it is no bundle that was packed there\n",
                       name);
  }
}

constexpr std::string_view kPatchHelp =
    R"(Usage: orvalis-pack patch FOLDER OUTPUT KEY_FILE --sequence N --game ID --version VERSION [--public FILE]
                           [--add PATH=FILE]...

Packs every file below FOLDER, as "content" does, into the one bundle OUTPUT, numbered N, for version VERSION of the
game ID, and signed with the Ed25519 key in KEY_FILE: a patch. A game accepts it only if its build setting
PatchPublicKey is that key's public half, only if it is that game at that version, and only if no patch that the
device took before under the same name has a higher number, or the same with other contents.

  --sequence N     the patch's number, a whole number that each new patch raises; "now" stands for the seconds
                   since 1970, for a build that packs every change. To withdraw a patch, pack what should replace it
                   with a higher number.
  --game ID        the game that the patch is for: the "id" of its distribution configuration (distroConfig.bytes),
                   which its requests carry as x-game-id
  --version VERSION
                   the version of the game that the patch is for: the "version" of its version record, VersionConfig,
                   which also names the folder that the patch is fetched from, VERSION/Android/hotfix
  --public FILE    the public file that "key" wrote beside KEY_FILE; nothing is packed unless it holds the public
                   half of KEY_FILE's key, so that the two files cannot be swapped unseen
  --add PATH=FILE  also pack FILE, as if it lay at PATH below FOLDER

FOLDER/content.json may give addresses, GUIDs and labels; bundles do not apply. A file that holds KEY_FILE's key, under
any name, is never packed: nothing is, and the file is named.
)";

void RunPatch(Arguments arguments, std::ostream& out) {
  Additions additions;
  PatchOptions options;
  const std::vector<std::string> paths = ReadPaths(arguments, additions, &options);
  if (paths.size() != 3) throw UsageError("Name the content folder, the patch file and the key file.");
  // Tested as an optional and not by its value, so --sequence 0 passes.
  const std::optional<std::uint64_t>& sequence = options.Sequence;
  if (!sequence) {
    throw UsageError(
        "Number the patch with --sequence N, higher than that of the patch it replaces: a device takes "
        "no patch that is not newer than the one it has.");
  }
  if (!options.Game || !options.Version) {
    throw UsageError(
        "Name the game and the version that the patch is for with --game ID --version VERSION: a device takes no "
        "patch that was packed for another game or version.");
  }

  // These checks stand before the packing because PackPatch writes to `paths[1]`: an output path
  // that names one of the key files has to be refused while that file is still whole.
  RefuseToOverwrite(paths[1], paths[2], "key file");
  if (options.PublicFile) RefuseToOverwrite(paths[1], *options.PublicFile, "public file");
  // Runs only on request, and before the key is read for signing, so a mismatched pair stops the
  // command with no patch written.
  if (options.PublicFile) RequirePublicHalf(paths[2], *options.PublicFile);
  // The key file is read while the arguments are evaluated, so a failure to read it also comes
  // before PackPatch starts.
  const PackReport report = PackPatch(paths[0], paths[1], ReadKeyFile(paths[2]), *sequence,
                                      {.Game = *options.Game, .Version = *options.Version}, additions);
  out << fmt::format("Packed {} asset(s) into the patch {}, number {}, for game {} version {}\n", report.Assets,
                     paths[1], *sequence, *options.Game, *options.Version);
}

constexpr std::string_view kKeyHelp = R"(Usage: orvalis-pack key KEY_FILE [PUBLIC_FILE]

Makes a new Ed25519 key for signing patches in KEY_FILE, readable by its owner only, unless that file exists. Prints
the public key in hexadecimal, which becomes the build setting PatchPublicKey, and writes it to PUBLIC_FILE if given.
PUBLIC_FILE must be another file than KEY_FILE, and a key that it holds already must be KEY_FILE's public half: any
other, such as the private key when the two are swapped, is left as it is, and nothing is made.
)";

// Takes its arguments by position, without ReadPaths, so a leading dash has no special meaning
// here, apart from the help options that Run has already answered. The same goes for "metadata"
// and "config".
void RunKey(Arguments arguments, std::ostream& out) {
  if (arguments.empty() || arguments.size() > 2) throw UsageError("Name the key file, and perhaps the public file.");
  // Otherwise the public half could replace a private key.
  if (arguments.size() == 2) RequireFreePublicFile(arguments[0], arguments[1]);
  // The private key goes into its file first, and only the public half comes back to be shown.
  const std::string publicKey = text::ToHex(MakeKeyFile(arguments[0]));
  // If this write fails, the key file exists already, but the public key has not been printed.
  if (arguments.size() == 2) io::ReplaceFile(arguments[1], publicKey + '\n');
  out << publicKey << '\n';
}

constexpr std::string_view kMetadataHelp = R"(Usage: orvalis-pack metadata MODULE OUTPUT [PAYLOAD_FILE]

Writes the supplementary metadata of the ahead-of-time module MODULE into OUTPUT, followed by the bytes of
PAYLOAD_FILE if given. A game packs one for each name of its build setting MetadataModuleNames.
)";

void RunMetadata(Arguments arguments, std::ostream& out) {
  if (arguments.size() < 2 || arguments.size() > 3) throw UsageError("Name the module and the output file.");
  // The order changes here: the command line names the module first, WriteMetadata takes the
  // output first. The optional's type is spelled out because the two branches would otherwise have
  // no common type.
  WriteMetadata(arguments[1], arguments[0],
                arguments.size() == 3 ? std::optional<std::filesystem::path>(arguments[2]) : std::nullopt);
  out << fmt::format("Wrote the metadata of {} into {}\n", arguments[0], arguments[1]);
}

constexpr std::string_view kConfigHelp = R"(Usage: orvalis-pack config JSON_FILE KEY_FILE OUTPUT

Checks a configuration and enciphers it into OUTPUT, for a game to package. OUTPUT's name says which one it is. Every
member is optional.

  cmjax.bytes         the common configuration; its key is the build setting CommonConfigKey
    {"GameName": "demo", "ChannelName": "official", "GameVersion": "", "UseHttps": true,
     "IsUseDefaultServerIP": true, "DefaultLoginIPs": ["10.0.0.1:7100"]}

  distroConfig.bytes  the distribution (CoreKit::Config::GameConfig); its key is DistroConfigKey
    {"id": "demo", "distro": {"id": "official", "grantTypes": [{"type": "Password", "allowLogin": "Phone"}],
                              "buildConfig": {"accountAgentConfigs": [{"hostAgent": "AndroidAccountAgent"}]}}}

  project.bytes       the project; its key is ProjectConfigPassword
    {"gameId": "demo", "gameName": "Demo", "ageCADPA": 12, "tags": []}

  rnjax.bytes         the packaged real-name rules: named sets, and which channel takes which; its key is
                      RealName.RuleKey
    {"Channel2HostRealNameConfigIndex": {"official": 0},
     "HostRealNameConfigs": [{"ConfigName": "mainland", "RealNameConfig": {"IsOpenRealNameTotalFunction": true}}]}

  RealNameConfig.data the real-name rules that the content network serves, one set a channel, which replace the
                      packaged ones; its key is RealName.RuleKey. orvalis-sandbox --rules serves such a file
    {"Channel2RealNameConfig": {"official": {"IsOpenRealNameTotalFunction": true}}}

Both real-name files hold the same rule set (docs/realname.md says what each member means) in two wrappings.

The first line of KEY_FILE is the key. distroConfig.bytes and project.bytes need a second line: the initialisation
vector, BridgeIv. Both lines are in the clear, also where the build setting holds them scrambled.
)";

// Takes the key from the first line and the initialisation vector from the second. Spaces are
// kept, as they may belong to either. A byte order mark is removed, since it would otherwise
// become part of the key.
ConfigSecrets ReadSecrets(const std::string& file) {
  std::vector<std::string> lines = text::Split(text::StripBom(io::ReadTextFile(file)), '\n');
  // Makes `lines[1]` exist for a file with a single line, which then gives an empty `Iv`, and
  // drops whatever follows the second line.
  lines.resize(2);
  // Files with Windows line ends leave a "\r" on each line: "abc\r" becomes "abc". Without one,
  // `find` gives `npos` and the whole line stays.
  for (std::string& line : lines) line = line.substr(0, line.find('\r'));
  return {.Key = lines[0], .Iv = lines[1]};
}

void RunConfig(Arguments arguments, std::ostream& out) {
  if (arguments.size() != 3) throw UsageError("Name the JSON file, the key file and the output file.");
  // The JSON file and the output are the first and third arguments; the key file between them is
  // read before PackConfig starts.
  PackConfig(arguments[0], arguments[2], ReadSecrets(arguments[1]));
  out << fmt::format("Enciphered {} into {}\n", arguments[0], arguments[2]);
}

// One row of the command table. `Run` gets the arguments after the command's name, so its first
// one has index 0, and must throw to report a failure, as it returns nothing.
struct Command {
  std::string_view Name;
  std::string_view Summary;
  std::string_view Help;
  void (*Run)(Arguments arguments, std::ostream& out);
};

// Both the lookup and the list in the general help read this table, so a new command needs only
// its help text, its function and a row here. The rows' order is the order in which they are
// listed.
constexpr Command kCommands[] = {
    {"content", "pack a folder into bundles and a catalog", kContentHelp, RunContent},
    {"config", "encipher cmjax.bytes, distroConfig.bytes, project.bytes, rnjax.bytes or RealNameConfig.data",
     kConfigHelp, RunConfig},
    {"patch", "pack a folder into one signed bundle", kPatchHelp, RunPatch},
    {"key", "make a key for signing patches", kKeyHelp, RunKey},
    {"metadata", "write the supplementary metadata of a module", kMetadataHelp, RunMetadata},
};

// Matches whole arguments only; "--help=patch" is no request for help.
bool AsksForHelp(const std::string& argument) { return argument == "--help" || argument == "-h"; }

void PrintOverview(std::ostream& out) {
  out << "Usage: orvalis-pack COMMAND [ARGUMENT]...\n\nPrepares the files that a game ships with.\n\n";
  // Pads the name to ten columns: "metadata" has eight letters and leaves two spaces before its
  // summary. A name of ten letters or more would touch its summary, so it needs a wider column.
  for (const Command& command : kCommands) out << fmt::format("  {:<10}{}\n", command.Name, command.Summary);
  out << "\n\"orvalis-pack COMMAND --help\" tells more.\n";
}

void Run(Arguments arguments, std::ostream& out) {
  // Has to come first, since the next lines read `arguments[0]`.
  if (arguments.empty()) throw UsageError("Name a command.");
  if (AsksForHelp(arguments[0])) return PrintOverview(out);

  const Command* command = std::ranges::find(kCommands, arguments[0], &Command::Name);
  if (command == std::end(kCommands)) throw UsageError(fmt::format("There is no command \"{}\".", arguments[0]));
  // Looks at all arguments, so a help request anywhere after the command's name prints the help
  // and does no work, even if the other arguments are wrong. It comes after the lookup: an unknown
  // command with --help is still an error.
  if (std::ranges::any_of(arguments, AsksForHelp)) {
    out << command->Help;
  } else {
    command->Run(arguments.subspan(1), out);
  }
}

}  // namespace

// Gives 0 for success, including printed help, 2 for wrong usage and 1 for any other standard
// exception. Handlers are tried in order, so the one for UsageError must stay ahead of the general
// one, or usage errors could end as status 1 without the pointer to --help.
int RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors) {
  try {
    Run(arguments, out);
    return 0;
  } catch (const UsageError& error) {
    errors << "orvalis-pack: " << error.what() << " See --help.\n";
    return 2;
  } catch (const std::exception& error) {
    errors << "orvalis-pack: " << error.what() << '\n';
    return 1;
  }
}

}  // namespace Orvalis::tools
