/*
 * Checks the Markdown guides against the sources they talk about: their quoted code, links, build
 * settings and qualified names, and the includes of their examples. The helpers turn files into
 * lines, marked regions, quotes and word sets, and the tests walk the guides with them. The tests
 * share no state but the path of the documentation folder, from which the source folders are
 * reached through "..". Where a count of zero would let a loop pass without checking anything, the
 * test also expects a minimum.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "orvalis/base/io/file.h"

// The guides quote their code from docs/examples/, which this program compiles and runs. A quote is a fenced block
// right below a line such as
//
//   <!-- examples/base.cpp: tasks -->
//
// and it must equal the lines between "// [tasks]" and "// [/tasks]" in that file, less their common indentation. A
// quote from an example's header names the header in the same way.
namespace Orvalis::docs {
namespace {

const std::filesystem::path kDocs = ORVALIS_DOCS_FOLDER;

// A final newline adds no empty last line, so "a\nb\n" and "a\nb" both give two lines. Callers
// that rebuild text put "\n" after each line again.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Removes the smallest indentation found on a line that is not blank, counting spaces but not
// tabs. With "    a" and "      b" the indent is 4 and the result is "a\n  b\n".
std::string Dedented(const std::vector<std::string>& lines) {
  std::size_t indent = std::string::npos;
  for (const std::string& line : lines) {
    // Blank lines are left out of the minimum, since an empty line inside a region would otherwise
    // set the indent to 0.
    if (const auto first = line.find_first_not_of(' '); first != std::string::npos) indent = std::min(indent, first);
  }
  std::string text;
  // A line no longer than the indent becomes empty, which also keeps substr within its range. If
  // the lines are all blank, indent is still npos and each of them comes out empty.
  for (const std::string& line : lines) text += (line.size() > indent ? line.substr(indent) : "") + "\n";
  return text;
}

/// The marked region of an example, or a description of why there is none.
std::string Region(const std::filesystem::path& file, const std::string& name) {
  // The descriptions of a missing file or region are returned as ordinary text. They differ from
  // the quoted code, so the comparison in the test fails and prints the reason.
  const auto content = io::ReadTextFileIfExists(file);
  if (!content) return "(there is no file " + file.string() + ")";
  const std::string begin = "// [" + name + "]", end = "// [/" + name + "]";
  std::vector<std::string> region;
  bool inside = false;
  for (const std::string& line : Lines(*content)) {
    // For a line of spaces or an empty one find_first_not_of gives npos, and the minimum turns
    // that into the line's size, so substr yields "" instead of throwing.
    const auto trimmed = line.substr(std::min(line.size(), line.find_first_not_of(' ')));
    if (trimmed == begin) {
      inside = true;
    } else if (trimmed == end) {
      // The first end marker finishes the search, so of two regions with one name the first
      // counts. A region that is never closed falls through to the description below.
      return Dedented(region);
    } else if (inside) {
      // Markers of other regions that lie inside this one are kept as plain lines, so a quote of
      // the outer region has to show them too.
      region.push_back(line);
    }
  }
  return "(there is no region [" + name + "] in " + file.string() + ")";
}

std::vector<std::filesystem::path> Guides() {
  std::vector<std::filesystem::path> guides;
  // The iterator does not go into subfolders and gives no fixed order, so the tests must not
  // depend on which guide comes first.
  for (const auto& found : std::filesystem::directory_iterator(kDocs)) {
    if (found.path().extension() == ".md") guides.push_back(found.path());
  }
  return guides;
}

// File keeps its "examples/" prefix and is therefore relative to the documentation folder, not to
// the examples folder.
struct Quote {
  std::string File;
  std::string Region;
};

/// What a line "<!-- examples/FILE: REGION -->" names.
std::optional<Quote> QuoteOf(const std::string& line) {
  const std::string_view begin = "<!-- ", end = " -->";
  // The two patterns cannot overlap, as the first ends in "/" and the second begins with a space,
  // so the length computed below never wraps around.
  if (!line.starts_with("<!-- examples/") || !line.ends_with(end)) return std::nullopt;
  // From "<!-- examples/base.cpp: tasks -->" this cuts 5 characters in front and 4 behind, leaving
  // "examples/base.cpp: tasks", which splits into "examples/base.cpp" and "tasks".
  const std::string inner = line.substr(begin.size(), line.size() - begin.size() - end.size());
  const auto colon = inner.find(": ");
  // A marker without ": " names a whole file and is no quote here; realname_test.cpp reads that
  // form itself.
  if (colon == std::string::npos) return std::nullopt;
  return Quote{inner.substr(0, colon), inner.substr(colon + 2)};
}

TEST(Guides, QuoteTheirExamplesAsTheyAreCompiled) {
  int quotes = 0;
  for (const auto& guide : Guides()) {
    const std::vector<std::string> lines = Lines(io::ReadTextFile(guide));
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const auto quote = QuoteOf(lines[i]);
      if (!quote) continue;
      // Adds the guide and the line, counted from 1, to failures in this round of the loop, which
      // would otherwise not tell which quote is meant.
      SCOPED_TRACE(guide.filename().string() + ":" + std::to_string(i + 1));
      ++quotes;
      // The assertions end the whole test, because without a proper block there is nothing to
      // compare. A quote that merely differs is an EXPECT, so the remaining quotes are still
      // checked.
      ASSERT_LT(i + 1, lines.size());
      ASSERT_EQ(lines[i + 1], "```cpp");
      std::string quoted;
      std::size_t j = i + 2;
      for (; j < lines.size() && lines[j] != "```"; ++j) quoted += lines[j] + "\n";
      ASSERT_LT(j, lines.size()) << "the block does not end";
      EXPECT_EQ(quoted, Region(kDocs / quote->File, quote->Region));
    }
  }
  // Without this, a changed marker form or an empty folder would let the test pass with nothing
  // compared.
  EXPECT_GT(quotes, 0);
}

// A guide's code is what a game writes, so its examples include only what the installed package gives: the library's
// installed headers, none of them inside a room, the host components and the standard library. The harness that runs
// them stays in tests/docs.
TEST(Guides, ExamplesIncludeOnlyWhatAGameHas) {
  // The list holds one header per line, written as in an include but without quotation marks, such
  // as orvalis/base/io/file.h.
  const std::vector<std::string> installedList = Lines(io::ReadTextFile(ORVALIS_INSTALLED_HEADERS));
  const std::unordered_set<std::string> installed(installedList.begin(), installedList.end());
  // The opening quotation mark or bracket is part of each prefix, so a prefix matches the start of
  // the include's target and not a folder deeper in the path.
  const std::vector<std::string> notInstalled = {
      "\"tests/", "\"sample/", "\"sandbox/backend/", "\"sandbox/rpc/", "\"sandbox/server/", "<gmock/", "<gtest/"};
  int files = 0;
  for (const auto& found : std::filesystem::directory_iterator(kDocs / "examples")) {
    ++files;
    const std::string file = found.path().filename().string();
    for (const std::string& line : Lines(io::ReadTextFile(found.path()))) {
      if (!line.starts_with("#include ")) continue;
      // The search starts at index 8, the space after "#include", so extra spaces before the
      // target do no harm.
      const std::string target = line.substr(line.find_first_not_of(' ', 8));
      for (const std::string& prefix : notInstalled) {
        EXPECT_FALSE(target.starts_with(prefix)) << file << " includes " << target;
      }
      if (!target.starts_with("\"orvalis/")) continue;
      // Takes what stands between the quotation marks: the closing one is at index n, and n - 1
      // characters follow the opening one.
      const std::string header = target.substr(1, target.find('"', 1) - 1);
      EXPECT_TRUE(installed.contains(header)) << file << " includes " << header << ", which is not installed";
      EXPECT_EQ(header.find("/internal/"), std::string::npos) << file << " includes " << header << ", a room's inside";
    }
  }
  EXPECT_GT(files, 0);
}

TEST(Guides, LinkOnlyToFilesThatExist) {
  for (const auto& guide : Guides()) {
    bool inCode = false;
    for (const std::string& line : Lines(io::ReadTextFile(guide))) {
      // A line that starts with a fence flips the state, so an opening fence is skipped with its
      // block and text such as "](" in code is not taken for a link.
      if (line.starts_with("```")) inCode = !inCode;
      if (inCode) continue;
      for (auto at = line.find("]("); at != std::string::npos; at = line.find("](", at + 2)) {
        // For "[x](a.md#b)" this gives "a.md#b", and the next line cuts it to "a.md".
        std::string target = line.substr(at + 2, line.find(')', at) - at - 2);
        target = target.substr(0, target.find('#'));
        // An empty target was a bare "#heading" within the same page, and a colon marks an address
        // with a scheme, such as https. Neither names a file in the folder.
        if (target.empty() || target.find(':') != std::string::npos) continue;
        EXPECT_TRUE(std::filesystem::exists(kDocs / target)) << guide.filename().string() << " links to " << target;
      }
    }
  }
}

/// The members of the named structs in a header: the last word before ";" of each declaration at the struct's top
/// level.
std::vector<std::string> MembersOf(const std::string& header, const std::vector<std::string>& structs) {
  std::vector<std::string> members;
  bool inside = false;
  for (const std::string& line : Lines(header)) {
    if (line.starts_with("struct ")) {
      inside = std::ranges::any_of(structs, [&](const std::string& name) {
        return line == "struct " + name + " {" || line == "struct ORVALIS_API " + name + " {";
      });
    } else if (line == "};") {
      inside = false;
    } else if (inside && line.starts_with("  ") && line[2] != ' ' && line[2] != '/' && line.ends_with(";") &&
               line.find('(') == std::string::npos) {
      // "  int Port = 80;" is cut at "=" to "  int Port ", loses its trailing space, and the last
      // word, "Port", is the member.
      const std::string declaration = line.substr(0, line.find_first_of("=;"));
      const std::string trimmed = declaration.substr(0, declaration.find_last_not_of(' ') + 1);
      members.push_back(trimmed.substr(trimmed.find_last_of(' ') + 1));
    }
  }
  return members;
}

TEST(Guides, DescribeEveryBuildSetting) {
  const std::string header = io::ReadTextFile(kDocs / "../orvalis/platform/build_settings.h");
  const std::string page = io::ReadTextFile(kDocs / "build-settings.md");
  const std::vector<std::string> members = MembersOf(header, {"BuildSettings", "CertificatePins", "RealNameSettings"});
  // Guards the parser: if the header's formatting changed so that MembersOf found few or no
  // members, the loop below would pass without having checked the page.
  EXPECT_GT(members.size(), 20u);
  for (const std::string& member : members) {
    // The closing backtick pins the end of the name but nothing pins its start, so a qualified
    // form such as `BuildSettings::Port` counts as well.
    EXPECT_TRUE(page.find(member + "`") != std::string::npos) << "build-settings.md does not describe " << member;
  }
}

/// Every word of the project's C++ sources, for telling whether a name that a guide gives exists.
std::unordered_set<std::string> SourceWords() {
  // The cast matters because isalnum is undefined for negative values, which a char from UTF-8
  // text can have.
  const auto isWordCharacter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  std::unordered_set<std::string> words;
  for (const char* folder : {"orvalis", "sandbox", "desktop", "tools", "tests", "sample"}) {
    for (const auto& found : std::filesystem::recursive_directory_iterator(kDocs / ".." / folder)) {
      const auto extension = found.path().extension();
      if (extension != ".h" && extension != ".cpp") continue;
      const std::string text = io::ReadTextFile(found.path());
      for (std::size_t at = 0; at < text.size();) {
        const auto begin = std::find_if(text.begin() + at, text.end(), isWordCharacter);
        const auto end = std::find_if_not(begin, text.end(), isWordCharacter);
        if (begin != end) words.emplace(begin, end);
        at = end - text.begin();
      }
    }
  }
  return words;
}

// Looks up the parts of a qualified name one by one. `http::Client::Open` passes when "http",
// "Client" and "Open" each occur somewhere in the sources; that they belong together is not
// checked.
TEST(Guides, NameOnlyWhatTheCodeHas) {
  const std::unordered_set<std::string> words = SourceWords();
  for (const auto& guide : Guides()) {
    bool inCode = false;
    for (const std::string& line : Lines(io::ReadTextFile(guide))) {
      if (line.starts_with("```")) inCode = !inCode;
      if (inCode) continue;
      // Qualified names in backticks, such as `Launch::DownloadPatch` or `http::Client::Open`.
      for (auto open = line.find('`'); open != std::string::npos; open = line.find('`', open + 1)) {
        const auto close = line.find('`', open + 1);
        if (close == std::string::npos) break;
        const std::string name = line.substr(open + 1, close - open - 1);
        // Moves on to the closing backtick, so that the loop's next search starts behind it and
        // does not take it for an opening one.
        open = close;
        if (name.find("::") == std::string::npos || name.find(' ') != std::string::npos) continue;
        std::string part;
        // Parameters and template arguments are cut off first. The added ":" ends the last part,
        // which would otherwise never be looked up, and the second colon of a "::" finds an empty
        // part and is skipped.
        for (const char c : name.substr(0, name.find_first_of("(<")) + ":") {
          if (c != ':') {
            part += c;
          } else if (!part.empty()) {
            EXPECT_TRUE(words.contains(part)) << guide.filename().string() << " names " << name;
            part.clear();
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace Orvalis::docs
