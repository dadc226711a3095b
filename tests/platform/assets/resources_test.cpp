/*
 * Writes small asset files under two root folders of a temporary directory and loads them back as
 * text, data assets, templates and a kind defined here. The fixture adds both roots and registers
 * a component; a test then writes its files and asks LoadResource for a path without its suffix.
 * Absent or mismatched assets come back as null, while damaged ones throw an error that names the
 * file. A found asset is remembered, so a test must write a file before the first successful load
 * of its path.
 */
#include "orvalis/platform/assets/resources.h"

#include <gmock/gmock.h>

#include "orvalis/base/io/file.h"
#include "orvalis/platform/assets/data_asset.h"
#include "orvalis/platform/scene/component_registry.h"
#include "tests/support/test_engine.h"

namespace Orvalis::assets {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct Tint : Component {
  std::string Color;
  static constexpr auto kFields = std::tuple{json::Field("color", &Tint::Color)};
};

struct Menu {
  int Rows = 3;
  std::vector<Resource<SceneObject>> Views;
  static constexpr auto kFields = std::tuple{json::Field("rows", &Menu::Rows), json::Field("views", &Menu::Views)};
};

struct Shop {
  int Rows = 0;
  static constexpr auto kFields = std::tuple{json::Field("rows", &Shop::Rows)};
};

/// A kind that the layer does not know: the file names another alias, or is empty at the end of the line.
struct Alias {
  int Depth = 0;
};

}  // namespace

// An explicit specialization cannot be declared inside the unnamed namespace, so that namespace is
// closed around it. It must also come before the first use that would instantiate the general
// template.
template <>
struct AssetKind<Alias> {
  static constexpr std::array kSuffixes = {".alias"};
  static AssetPtr<Alias> Decode(const Asset& asset) {
    // Decoding loads the asset that the text names, so aliases nest until a file is empty and the
    // load gives null. With a.alias holding "b" and b.alias empty, b gets depth 0 and a gets 0 + 1
    // = 1.
    const auto next = LoadResource<Alias>(AsText(*asset.Content()));
    return std::make_shared<Alias>(next ? next->Depth + 1 : 0);
  }
};

namespace {

class Resources : public testing::Test {
 protected:
  Resources() {
    // Order matters: the root added last is the first to be asked, so a file in game hides one of
    // the same path in library.
    AddResourceRoot(folder / "library");
    AddResourceRoot(folder / "game");
    ComponentRegistry::Current().Register<Tint>("Tint");
  }

  void Write(const std::string& name, std::string_view content) { io::ReplaceFile(folder / name, content); }

  test::TempFolder folder;
  // Declared after the folder, so the engine is destroyed first and the files outlive whatever
  // still reads them.
  test::TestEngine engine;
};

TEST_F(Resources, TheLaterRootWinsAndTheEarlierOneIsStillSearched) {
  Write("library/Terms/en.txt", "library");
  // The suffixes differ on purpose: the path alone decides which file hides which. The three
  // leading bytes are the UTF-8 byte order mark, which Text drops and Content keeps, hence 3 + 4 =
  // 7 bytes.
  Write("game/Terms/en.csv", "\xEF\xBB\xBFgame");
  // The length is given because the text starts with a zero byte, where a C string would end.
  Write("library/key.bytes", std::string("\0\xFF", 2));

  EXPECT_EQ(LoadResource<TextAsset>("Terms/en")->Text(), "game");
  EXPECT_EQ(LoadResource<TextAsset>("Terms/en")->Content().size(), 7u);
  EXPECT_THAT(LoadResource<TextAsset>("key")->Content(), testing::ElementsAre(0, 255));
}

TEST_F(Resources, RemembersWhatItFoundButNotWhatItMissed) {
  EXPECT_FALSE(LoadResource<TextAsset>("news"));
  Write("game/news.txt", "first");
  const auto first = LoadResource<TextAsset>("news");
  Write("game/news.txt", "second");

  ASSERT_TRUE(first);
  // Compares pointers: the same object is returned, and the changed file is not read.
  EXPECT_EQ(LoadResource<TextAsset>("news"), first);
}

TEST_F(Resources, GivesNoneForAnotherType) {
  Write("game/window.template.json", "{}");
  Write("game/menu.asset.json", R"({"$type": "Menu"})");
  Write("game/notes.json", "{}");

  EXPECT_FALSE(LoadResource<TextAsset>("window"));
  EXPECT_FALSE(LoadResource<SceneObject>("notes"));
  EXPECT_FALSE(LoadResource<Menu>("window"));
  EXPECT_FALSE(LoadResource<Shop>("menu"));
  // The file gives no rows, so the default of 3 stays. It also shows that the file itself is good,
  // and that Shop was refused for its type.
  EXPECT_EQ(LoadResource<Menu>("menu")->Rows, 3);
}

TEST_F(Resources, APathCannotLeaveItsRootOrNameAFolder) {
  Write("secret.txt", "secret");
  Write("game/key", "no suffix");
  Write("game/folder.txt/inner.txt", "inner");
  std::filesystem::create_symlink(folder / "secret.txt", folder / "game/leak.txt");
  std::filesystem::create_directory_symlink(folder.Path(), folder / "game/up");

  // In turn: climbing out by dots, the same by way of a real folder, an absolute path, a zero
  // byte, a directory named like a text file, no name, and two symbolic links. A suffix appended
  // after the zero byte would be cut off by a C string, leaving the existing file "key".
  for (const std::string& path : std::vector<std::string>{"../secret",
                                                          "folder.txt/../../secret",
                                                          (folder / "secret").string(),
                                                          {"key\0", 4},
                                                          "folder",
                                                          "",
                                                          "leak",
                                                          "up/secret"}) {
    EXPECT_FALSE(LoadResource<TextAsset>(path)) << path;
  }
}

TEST_F(Resources, ADataAssetLeadsToATemplateThatWearsTheTheme) {
  Write("library/theme.json",
        R"({"colors": {"accent": "#2F6FED"}, "styles": {"loud": {"Tint": {"color": "@accent"}}}})");
  Write("game/Views/Toast 1.template.json", R"({"style": "loud"})");
  // The null entry becomes a reference that loads nothing, and keeps its place in the list.
  Write("game/menu.asset.json", R"({"$type": "Menu", "views": ["Views/Toast 1", null]})");

  const auto menu = LoadResource<Menu>("menu");
  const auto toast = menu->Views.at(0).Load();
  EXPECT_FALSE(menu->Views.at(1).Load());
  EXPECT_TRUE(toast->IsDormant());
  EXPECT_EQ(toast->Name(), "Toast 1");
  EXPECT_EQ(Instantiate(toast)->GetComponent<Tint>()->Color, "#2F6FED");

  // A change of scene must not take the template along, so the same object is expected afterwards.
  engine->LoadScene("Next");
  EXPECT_EQ(menu->Views.at(0).Load(), toast);
  toast->Destroy();
  EXPECT_TRUE(menu->Views.at(0).Load()) << "a template that was destroyed by mistake is built again";
}

TEST_F(Resources, ADamagedFileIsNamedInTheError) {
  // In turn: cut off, not an object, no type, a type that is not a string, a field of the wrong
  // kind, and a misspelt field, which must not be ignored.
  for (const std::string_view content :
       {"{", "[]", "{}", R"({"$type": 1})", R"({"$type": "Menu", "rows": []})", R"({"$type": "Menu", "rovs": 1})"}) {
    const Asset asset("menu.asset.json", ToBytes(content));
    EXPECT_THAT([&] { asset.As<Menu>(); }, ThrowsMessage<FormatError>(HasSubstr("menu.asset.json"))) << content;
  }
  // The root object takes its name from the file, so the faulty child is reported as Bad/Title.
  Write("game/Views/Bad.template.json", R"({"children": [{"name": "Title", "Unknown": {}}]})");
  EXPECT_THAT([] { LoadResource<SceneObject>("Views/Bad"); },
              ThrowsMessage<FormatError>(AllOf(HasSubstr("Views/Bad.template.json"), HasSubstr("Bad/Title"))));
}

TEST_F(Resources, AForeignKindMayLoadOthersButNotItself) {
  Write("game/a.alias", "b");
  Write("game/b.alias", "");
  Write("game/ping.alias", "pong");
  // The leading "./" spells the path differently, so the circle is found only if both spellings
  // count as one asset.
  Write("game/pong.alias", "./ping");

  EXPECT_EQ(LoadResource<Alias>("a")->Depth, 1);
  EXPECT_THAT([] { LoadResource<Alias>("ping"); }, ThrowsMessage<FormatError>(HasSubstr("refers to itself")));
}

}  // namespace
}  // namespace Orvalis::assets
