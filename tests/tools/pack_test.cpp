/*
 * Runs the packing commands in-process through `RunCommandLine` and checks exit codes, messages
 * and the files left on disk. The fixture gives each test a temporary folder with two content
 * files under `in`; `Run` fills `out` and `errors`, which the checks read before the next run
 * clears them. Results are confirmed from outside the packer where possible: by shell tools, by
 * opening bundles with the public key, or by loading assets. Tests of refused commands also
 * compare the files before and after, because a refusal must not change them. The last test uses a
 * folder that the build has packed.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <sstream>

#include "orvalis/base/io/file.h"
#include "orvalis/base/json/parse.h"
#include "orvalis/base/text/encoding.h"
#include "orvalis/platform/assets/content/bundle.h"
#include "orvalis/platform/assets/content/content.h"
#include "orvalis/platform/hot_update/metadata.h"
#include "tests/support/shell.h"
#include "tests/support/test_engine.h"
#include "tools/pack/command_line.h"

namespace Orvalis::tools {
namespace {

using testing::HasSubstr;

class Pack : public testing::Test {
 protected:
  // One file at the top and one in a folder. Their default addresses differ in kind: `Maps/b.json`
  // becomes `Maps/b`, while `a.txt` keeps its extension.
  Pack() {
    Write("a.txt", "A");
    Write("Maps/b.json", "{}");
  }

  void Write(const std::string& name, std::string_view text) { io::ReplaceFile(folder / "in" / name, text); }

  // Clears both streams first, so a check sees the text of the latest run alone. Copy anything
  // needed later, such as a printed key, before running again.
  int Run(const std::vector<std::string>& arguments) {
    out.str("");
    errors.str("");
    return RunCommandLine(arguments, out, errors);
  }

  // Declared first because `input` and `output` are built from it.
  test::TempFolder folder;
  const std::string input = folder / "in";
  const std::string output = folder / "out";
  std::ostringstream out;
  std::ostringstream errors;
};

TEST_F(Pack, WritesTheCatalogThatTheRulesDescribe) {
  // Would fail the run if it were packed, since it is not valid JSON; hidden folders are skipped.
  Write(".hidden/c.json", "not JSON");
  // Both rules match `Maps/b.json`. Their labels add up to `map`, `big`, the bundle of the first
  // rule stays, and the empty GUID is kept as given. No rule matches `a.txt`, so it gets the
  // defaults.
  Write("content.json", R"({"rules": [{"path": "Maps/", "bundle": "maps", "labels": ["map"], "guid": ""},
                                      {"path": "Maps/b.json", "labels": ["big"]}]})");
  // Works out the default GUID independently: the first 32 of the 64 hexadecimal digits of the
  // SHA-256 of the address. `printf` adds no line break, which would change the hash.
  const std::string guid = test::RunShell(folder.Path(), "printf a.txt | openssl dgst -sha256 -r").substr(0, 32);

  // The trailing slash on the input must not alter the addresses.
  ASSERT_EQ(Run({"content", input + "/", output}), 0) << errors.str();
  EXPECT_EQ(json::Parse(io::ReadTextFile(output + "/catalog.json")), json::Parse(R"({"version": 1, "assets": [
      {"address": "Maps/b", "guid": "", "labels": ["map", "big"], "bundle": "maps.bundle"},
      {"address": "a.txt", "guid": ")" + guid + R"(", "labels": [], "bundle": "content.bundle"}]})"));

  // Without rules both files go to `content.bundle`, so `maps.bundle` from the first run is stale
  // and gets removed. `other.bundle` is in no catalog and must survive. `ls -A` would also reveal
  // hidden leftovers.
  Write("content.json", "{}");
  io::ReplaceFile(output + "/other.bundle", "not ours");
  ASSERT_EQ(Run({"content", input, output}), 0) << errors.str();
  EXPECT_EQ(test::RunShell(output, "ls -A"), "catalog.json\ncontent.bundle\nother.bundle\n");
}

TEST_F(Pack, AMistakeInTheContentIsNamedAndNothingIsWritten) {
  // Each text becomes the body of a single rule. `Maps` without its slash matches nothing, as it
  // names a folder. The last two cases show that addresses and labels share one set of keys: an
  // asset may not take another's address, nor may a label equal one.
  for (const auto& [rule, problem] : std::initializer_list<std::pair<std::string, std::string>>{
           {R"("path": "Maps")", "content.json: No file matches \"Maps\""},
           {R"("path": "a.txt", "lables": [])", "lables"},
           {R"("path": "a.txt", "guid": "123")", "not a GUID"},
           {R"("path": "a.txt", "bundle": "../up")", "name of a bundle"},
           {R"("path": "a.txt", "address": "")", "a.txt has an empty address"},
           {R"("path": "a.txt", "address": "Maps/b")", "Maps/b.json and a.txt both have the key \"Maps/b\""},
           {R"("path": "Maps/", "labels": ["a.txt"])", "both have the key \"a.txt\""}}) {
    Write("content.json", R"({"rules": [{)" + rule + "}]}");
    EXPECT_EQ(Run({"content", input, output}), 1) << rule;
    EXPECT_THAT(errors.str(), HasSubstr(problem));
  }
  Write("Maps/b.json", "{");
  EXPECT_EQ(Run({"content", input, output}), 1);
  EXPECT_THAT(errors.str(), HasSubstr("Maps/b.json"));
  // None of the refused runs may have created even the folder.
  EXPECT_FALSE(std::filesystem::exists(output));
}

TEST_F(Pack, AnswersEachCommandLineWithItsCodeAndAClearText) {
  // Code 0 is for help, 2 for a command line that is wrong in itself, and 1 for a well-formed one
  // whose files or folders are refused.
  struct Case {
    std::vector<std::string> Arguments;
    int Code;
    std::string Text;
  };
  // `output` must not exist during these cases: two of them rely on it being neither a file nor a
  // folder. The last path steps out of `in` and back again: `in/a.txt/..` is `in`, the next `..`
  // is the temporary folder, and `in/out` then lies inside the content folder after all.
  for (const auto& [arguments, code, text] : std::initializer_list<Case>{
           {{"--help"}, 0, "  content "},
           {{"content", "--help"}, 0, "--add PATH=FILE"},
           {{}, 2, "Name a command"},
           {{"contnet"}, 2, "no command \"contnet\""},
           {{"content", input}, 2, "output folder"},
           {{"content", input, output, "--fast"}, 2, "no option --fast"},
           {{"content", input, output, "--add"}, 2, "PATH=FILE"},
           {{"content", input, output, "--add", "x=" + output}, 1, "is not a file"},
           {{"content", input, output, "--add", "Maps/b.json=" + input + "/a.txt"}, 1, "has Maps/b.json already"},
           {{"content", output, input}, 1, "is not a folder"},
           {{"content", input, input}, 1, "outside the content folder"},
           {{"content", input, input + "/a.txt/../../in/out"}, 1, "outside the content folder"}}) {
    EXPECT_EQ(Run(arguments), code) << text;
    // Help goes to the normal output, and mistakes go to the error stream.
    EXPECT_THAT((code == 0 ? out : errors).str(), HasSubstr(text));
  }
}

TEST_F(Pack, MakesAKeyOnceAndSignsPatchesWithIt) {
  const std::string key = folder / "patch.key";
  ASSERT_EQ(Run({"key", key, folder / "patch.public"}), 0) << errors.str();
  // Copied now, because the next run clears `out`.
  const std::string publicKey = out.str();
  // Mode 600 lets the owner alone read and write the private key.
  EXPECT_EQ(test::RunShell(folder.Path(), "stat -c %a patch.key"), "600\n");
  EXPECT_EQ(io::ReadTextFile(folder / "patch.public"), publicKey);
  // Run without a public file, this must print the same public key instead of making a new pair.
  ASSERT_EQ(Run({"key", key}), 0);
  EXPECT_EQ(out.str(), publicKey) << "an existing key is kept";

  const std::string patch = folder / "hotfix";
  // 64 hexadecimal digits are the 32 bytes of the key; cutting there also drops what follows them,
  // such as the line break.
  const Bytes publicBytes = *text::ParseHex(publicKey.substr(0, 64));
  ASSERT_EQ(Run({"patch", input, patch, key, "--sequence", "42", "--game", "demo", "--version", "1.0", "--add",
                 "Code/tool.bytes=" + input + "/a.txt"}),
            0)
      << errors.str();
  const assets::Bundle bundle(patch, publicBytes);
  EXPECT_EQ(bundle.Read("Maps/b")->As<assets::TextAsset>()->Text(), "{}");
  EXPECT_EQ(bundle.Read("Code/tool.bytes")->As<assets::TextAsset>()->Text(), "A");
  EXPECT_EQ(bundle.Stamp()->Sequence, 42u);

  // Takes the time from the system's `date`, independently of the packer. Both bounds allow
  // equality, since whole seconds often do not change between the calls.
  const auto unixNow = [] { return std::stoull(test::RunShell("/", "date +%s")); };
  const std::uint64_t before = unixNow();
  ASSERT_EQ(Run({"patch", input, patch, key, "--sequence", "now", "--game", "demo", "--version", "1.0"}), 0)
      << errors.str();
  const std::uint64_t packed = assets::Bundle(patch, publicBytes).Stamp()->Sequence;
  EXPECT_GE(packed, before);
  EXPECT_LE(packed, unixNow());

  io::ReplaceFile(folder / "bad.key", "not hexadecimal\n");
  // Kept to show at the end that none of the refused commands touched the existing patch.
  const std::string unpacked = io::ReadTextFile(patch);
  // 18446744073709551616 is 2 to the power of 64, one more than an unsigned 64-bit number can
  // hold. It has to be refused rather than wrap to 0. `1x` must not pass as 1 either.
  for (const auto& [arguments, code, text] :
       std::initializer_list<std::tuple<std::vector<std::string>, int, std::string>>{
           {{"patch", input, patch, folder / "bad.key", "--sequence", "1", "--game", "demo", "--version", "1.0"},
            1,
            "64 hexadecimal digits"},
           {{"patch", input, patch, "--sequence", "1"}, 2, "the key file"},
           {{"patch", input, patch, key}, 2, "--sequence N"},
           {{"patch", input, patch, key, "--sequence"}, 2, "whole number"},
           {{"patch", input, patch, key, "--sequence", "-1"}, 2, "whole number"},
           {{"patch", input, patch, key, "--sequence", "18446744073709551616"}, 2, "whole number"},
           {{"patch", input, patch, key, "--sequence", "1x"}, 2, "whole number"},
           {{"content", input, output, "--sequence", "1"}, 2, "no option --sequence"}}) {
    EXPECT_EQ(Run(arguments), code) << text;
    EXPECT_THAT(errors.str(), HasSubstr(text));
  }
  EXPECT_EQ(io::ReadTextFile(patch), unpacked) << "a refused command wrote the patch";
}

TEST_F(Pack, NamesInThePatchTheGameAndTheVersionThatItIsFor) {
  const std::string key = folder / "patch.key", patch = folder / "hotfix";
  ASSERT_EQ(Run({"key", key}), 0) << errors.str();
  // Taken from `out` before the patch command replaces the text.
  const Bytes publicKey = *text::ParseHex(out.str().substr(0, 64));
  ASSERT_EQ(Run({"patch", input, patch, key, "--sequence", "5", "--game", "月下群山", "--version", "1.0"}), 0)
      << errors.str();
  // A name outside ASCII, so the comparison also covers its way through the header and the printed
  // summary.
  const assets::BundleTarget target{"月下群山", "1.0"};
  EXPECT_EQ(assets::Bundle(patch, publicKey, {.Target = target}).HeaderTarget(), target);
  EXPECT_THAT(out.str(), HasSubstr("number 5, for game 月下群山 version 1.0"));

  const std::string packed = io::ReadTextFile(patch);
  // Game and version are needed together: leaving out either one is a usage mistake with code 2,
  // and so is an empty game. The byte `\xff` cannot occur in UTF-8; it is a present but unusable
  // value and gives code 1.
  for (const auto& [arguments, code, text] :
       std::initializer_list<std::tuple<std::vector<std::string>, int, std::string>>{
           {{"patch", input, patch, key, "--sequence", "6"}, 2, "--game ID --version VERSION"},
           {{"patch", input, patch, key, "--sequence", "6", "--game", "demo"}, 2, "--game ID --version VERSION"},
           {{"patch", input, patch, key, "--sequence", "6", "--version", "1.0"}, 2, "--game ID --version VERSION"},
           {{"patch", input, patch, key, "--sequence", "6", "--game", "", "--version", "1.0"}, 2, "--game takes"},
           {{"patch", input, patch, key, "--sequence", "6", "--game", "demo", "--version"}, 2, "--version takes"},
           {{"patch", input, patch, key, "--sequence", "6", "--game", "\xff", "--version", "1.0"}, 1, "no UTF-8 text"},
           {{"content", input, output, "--game", "demo"}, 2, "no option --game"}}) {
    EXPECT_EQ(Run(arguments), code) << text;
    EXPECT_THAT(errors.str(), HasSubstr(text));
  }
  EXPECT_EQ(io::ReadTextFile(patch), packed) << "a refused command wrote the patch";
}

TEST_F(Pack, NeverPacksTheSigningKeyIntoThePatch) {
  const std::string key = folder / "in" / "patch.key", patch = folder / "hotfix";
  ASSERT_EQ(Run({"key", key}), 0) << errors.str();
  // Kept in the content folder, copied under another name, or added from elsewhere.
  std::filesystem::copy_file(key, folder / "in" / "Maps" / "notes.txt");
  // In both runs the content folder holds the key's text twice, once under an innocent name. The
  // second run signs with that copy and adds the original from its path, so a check by file name
  // would not be enough.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"patch", input, patch, key, "--sequence", "1", "--game", "demo", "--version", "1.0"},
        {"patch", input, patch, folder / "in" / "Maps" / "notes.txt", "--sequence", "1", "--game", "demo", "--version",
         "1.0", "--add", "extra.txt=" + key}}) {
    EXPECT_EQ(Run(arguments), 1);
    EXPECT_THAT(errors.str(), HasSubstr("holds the private key that signs the patch"));
    // Checked within the loop, so that each run is held to account for itself.
    EXPECT_FALSE(std::filesystem::exists(patch));
  }
}

TEST_F(Pack, SignsOnlyWithTheKeyWhosePublicHalfItIsGiven) {
  const std::string key = folder / "patch.key", publicFile = folder / "patch.public";
  const std::string otherKey = folder / "other.key", otherPublic = folder / "other.public";
  ASSERT_EQ(Run({"key", key, publicFile}), 0) << errors.str();
  ASSERT_EQ(Run({"key", otherKey, otherPublic}), 0) << errors.str();
  const std::string patch = folder / "hotfix";

  ASSERT_EQ(Run({"patch", input, patch, key, "--public", publicFile, "--sequence", "1", "--game", "demo", "--version",
                 "1.0"}),
            0)
      << errors.str();
  // Opens the patch with the half from the public file, which ties the signature to the file given
  // as `--public`.
  EXPECT_EQ(assets::Bundle(patch, *text::ParseHex(io::ReadTextFile(publicFile).substr(0, 64))).Stamp()->Sequence, 1u);

  const std::string packed = io::ReadTextFile(patch);
  // The first case swaps the two files, the second gives the public half of another pair, and the
  // third a file that does not exist. These are found on reading the files and give 1; a missing
  // value or a misplaced option gives 2.
  for (const auto& [arguments, code, text] :
       std::initializer_list<std::tuple<std::vector<std::string>, int, std::string>>{
           {{"patch", input, patch, publicFile, "--public", key, "--sequence", "2", "--game", "demo", "--version",
             "1.0"},
            1,
            key + " is the private key and " + publicFile + " its public half: they are swapped"},
           {{"patch", input, patch, key, "--public", otherPublic, "--sequence", "2", "--game", "demo", "--version",
             "1.0"},
            1,
            "is not the public half of the key in " + key},
           {{"patch", input, patch, key, "--public", folder / "missing", "--sequence", "2", "--game", "demo",
             "--version", "1.0"},
            1,
            "missing"},
           {{"patch", input, patch, key, "--sequence", "2", "--public"}, 2, "--public takes the public file"},
           {{"content", input, output, "--public", publicFile}, 2, "no option --public"}}) {
    EXPECT_EQ(Run(arguments), code) << text;
    EXPECT_THAT(errors.str(), HasSubstr(text));
  }
  EXPECT_EQ(io::ReadTextFile(patch), packed) << "a refused command wrote the patch";

  // The same swap made when the key is made would put the public half over the private key.
  EXPECT_EQ(Run({"key", publicFile, key}), 1);
  EXPECT_THAT(errors.str(), HasSubstr("they are swapped"));
  // Succeeds because the two files still belong together, which shows that the refused swap wrote
  // to neither.
  EXPECT_EQ(Run({"key", key, publicFile}), 0) << "the key and its public half are as they were";
  ASSERT_EQ(Run({"patch", input, patch, key, "--public", publicFile, "--sequence", "2", "--game", "demo", "--version",
                 "1.0"}),
            0)
      << errors.str();
  // If help fails, the empty text cannot contain the option, so one check covers both the code and
  // the text.
  EXPECT_THAT(Run({"patch", "--help"}) == 0 ? out.str() : "", HasSubstr("--public FILE"));
}

TEST_F(Pack, NeverWritesOverTheKeyOrThePublicFileThatItReads) {
  const std::string key = folder / "patch.key", publicFile = folder / "patch.public";
  ASSERT_EQ(Run({"key", key, publicFile}), 0) << errors.str();
  // A link to the folder itself gives every file in it a second path; `link.key` is a link to the
  // key file alone.
  std::filesystem::create_directory_symlink(folder.Path(), folder / "alias");
  std::filesystem::create_symlink("patch.key", folder / "link.key");
  const std::string keyText = io::ReadTextFile(key), publicText = io::ReadTextFile(publicFile);
  // Both differ from `key` as text but lead to the same file, so comparing strings would miss
  // them.
  const std::string otherSpelling = folder / "." / "patch.key", throughLink = folder / "alias" / "patch.key";
  // Does not exist yet. The cases with it need two spellings to be recognised as one file before
  // there is a file to compare.
  const std::string fresh = folder / "fresh.key";

  for (const auto& [arguments, text] : std::initializer_list<std::pair<std::vector<std::string>, std::string>>{
           {{"key", key, key}, "is the same file as the key file " + key},
           {{"key", key, otherSpelling}, "is the same file as the key file"},
           {{"key", key, throughLink}, "is the same file as the key file"},
           {{"key", folder / "link.key", key}, "is the same file as the key file"},
           {{"key", fresh, folder / "." / "fresh.key"}, "is the same file as the key file"},
           {{"key", fresh, key}, key + " holds a key, but not the public half of the one in " + fresh},
           {{"patch", input, key, key, "--sequence", "1", "--game", "demo", "--version", "1.0"},
            "is the same file as the key file"},
           {{"patch", input, throughLink, key, "--sequence", "1", "--game", "demo", "--version", "1.0"},
            "is the same file as the key file"},
           {{"patch", input, publicFile, key, "--public", publicFile, "--sequence", "1", "--game", "demo", "--version",
             "1.0"},
            "is the same file as the public file"},
           {{"patch", input, folder / "." / "patch.public", key, "--public", publicFile, "--sequence", "1", "--game",
             "demo", "--version", "1.0"},
            "is the same file as the public file"}}) {
    // Names the command and its first two paths in a failure, as several cases expect the same
    // text.
    SCOPED_TRACE(arguments[0] + ' ' + arguments[1] + ' ' + arguments[2]);
    EXPECT_EQ(Run(arguments), 1);
    EXPECT_THAT(errors.str(), HasSubstr(text));
    EXPECT_EQ(io::ReadTextFile(key), keyText);
    EXPECT_EQ(io::ReadTextFile(publicFile), publicText);
    // The refusal has to come before the key is made, or a useless key would be left behind.
    EXPECT_FALSE(std::filesystem::exists(fresh)) << "a refused key was made";
    // So that each attack meets the files whole, even where one before it got through.
    io::ReplaceFile(key, keyText);
    io::ReplaceFile(publicFile, publicText);
    std::filesystem::remove(fresh);
  }
}

TEST_F(Pack, RemovesOnlyTheBundlesThatItWroteBefore) {
  Write("content.json", R"({"rules": [{"path": "Maps/", "bundle": "maps"}]})");
  ASSERT_EQ(Run({"content", input, output}), 0) << errors.str();
  // Drops the rule, which makes `maps.bundle` the one stale bundle for the next run to remove.
  Write("content.json", "{}");

  // A damaged or hand-edited catalog names what the packer never wrote, beside the one stale bundle that it did.
  io::ReplaceFile(folder / "victim.bundle", "outside");
  io::ReplaceFile(folder / "elsewhere" / "x.bundle", "outside");
  io::ReplaceFile(output + "/patch.key", "kept beside");
  // Makes `link/x.bundle` a path that starts in the output folder but ends outside it.
  std::filesystem::create_directory_symlink(folder / "elsewhere", output + "/link");
  // This link has the name of a bundle in the output folder, while its target is outside.
  std::filesystem::create_symlink(folder / "victim.bundle", output + "/linked.bundle");
  std::filesystem::create_directory(output + "/folder.bundle");
  std::string assets;
  // After the real stale bundle come a path that climbs out, one through a linked folder, a link,
  // a folder, a file that is no bundle, and three spellings of files that the new run itself
  // writes. Removing the last ones after writing would destroy the fresh result.
  for (const char* bundle : {"maps.bundle", "../victim.bundle", "link/x.bundle", "linked.bundle", "folder.bundle",
                             "patch.key", "catalog.json", "Maps/../catalog.json", "x/../content.bundle"}) {
    // Doubled braces print as single ones. The first entry has no comma before it, and each later
    // one starts with a comma, so the joined text stays valid JSON.
    assets += fmt::format(R"({}{{"address": "{}", "bundle": "{}"}})", assets.empty() ? "" : ",", bundle, bundle);
  }
  io::ReplaceFile(output + "/catalog.json", R"({"version": 1, "assets": [)" + assets + "]}");

  ASSERT_EQ(Run({"content", input, output}), 0) << errors.str();
  // Of all the names in the catalog, just `maps.bundle` is gone.
  EXPECT_EQ(test::RunShell(output, "ls -A"),
            "catalog.json\ncontent.bundle\nfolder.bundle\nlink\nlinked.bundle\npatch.key\n");
  // Each file holds `outside` without a line break, so two intact files print as one word.
  EXPECT_EQ(test::RunShell(folder.Path(), "cat victim.bundle elsewhere/x.bundle"), "outsideoutside");
  // The nine entries above are replaced by the two real assets, `a.txt` and `Maps/b`.
  EXPECT_EQ(json::Parse(io::ReadTextFile(output + "/catalog.json")).Find("assets")->AsArray().size(), 2u);
  EXPECT_THAT(out.str(), HasSubstr("Left \"patch.key\" as it is"));
}

TEST_F(Pack, WritesMetadataThatTheRuntimeTakes) {
  test::TestEngine engine;
  ASSERT_EQ(Run({"metadata", "System.Core", output + "/Core.bytes", input + "/a.txt"}), 0) << errors.str();
  // Python prints the raw bytes, so the layout is compared exactly. `\x0b\x00` is 11 with the low
  // byte first, the length of `System.Core`; the name follows, then the `A` from the input file.
  EXPECT_EQ(test::RunShell(folder.Path(), R"py(python3 -c "print(open('out/Core.bytes', 'rb').read())")py"),
            "b'ORVMETA\\x01\\x0b\\x00System.CoreA'\n");
  EXPECT_EQ(
      hot_update::LoadMetadataForAotModule(io::ReadFile(output + "/Core.bytes"), hot_update::MetadataMode::SuperSet),
      hot_update::MetadataLoadCode::Ok);
  // An empty module name is refused when the file is written, before any runtime would see it.
  EXPECT_EQ(Run({"metadata", "", output + "/None.bytes"}), 1);
  EXPECT_THAT(errors.str(), HasSubstr("cannot name a module"));
}

TEST(PackAtBuildTime, GivesContentThatLoadsWithTheFilesThatTheBuildMade) {
  test::TestEngine engine;
  // The folder comes from a macro set for the build, so these loads depend on the packing step
  // having run.
  assets::SetContentFolder(ORVALIS_PACKED_FOLDER);

  EXPECT_TRUE(assets::LoadAsset<SceneObject>("Bat").Wait()->Find("Wing"));
  const auto program = assets::LoadAsset<assets::TextAsset>("Code/tool.bytes").Wait();
  ASSERT_TRUE(program);
  // An ELF program starts with the byte 0x7f and then these three letters, hence the offset of 1.
  EXPECT_EQ(program->Text().substr(1, 3), "ELF");
}

}  // namespace
}  // namespace Orvalis::tools
