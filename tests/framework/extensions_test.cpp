/*
 * Checks helpers for text, numbers, colours, lists, maps, scene objects, delayed calls and folders
 * by calling them and comparing results. Tests on plain data use no engine, while those on the
 * scene get a new TestEngine and start from the same small object tree. Setters hand back a handle
 * to what they changed, which lets the tests nest calls and then read the object. Delayed calls
 * run on a host component and make progress only when the test advances the engine by frames.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <map>

#include "orvalis/base/io/file.h"
#include "orvalis/base/text/ordered_map.h"
#include "orvalis/framework/extensions/callable_extension.h"
#include "orvalis/framework/extensions/class_extensions.h"
#include "orvalis/framework/extensions/enumerable_extension.h"
#include "orvalis/framework/extensions/io_extension.h"
#include "orvalis/framework/extensions/object_extension.h"
#include "orvalis/framework/extensions/string_extension.h"
#include "orvalis/framework/extensions/transform_extension.h"
#include "orvalis/platform/scene/component_registry.h"
#include "orvalis/platform/scene/game_time.h"
#include "tests/support/test_engine.h"

namespace brinnet {
namespace {

using namespace Orvalis;
using testing::ElementsAre;
using testing::IsEmpty;

using Seq = IEnumerableExtension;
using Tx = TransformExtension;

struct Mark : Component {
  int value = 0;
};
struct Other : Component {};

class Extensions : public testing::Test {
 protected:
  /// root: a (a1 [Mark 1], a2), b [inactive] (b1 [Mark 2]), c [Mark 3, tag "t"]
  Extensions() {
    root = SceneObject::Create("root");
    const auto a = SceneObject::Create("a", root), b = SceneObject::Create("b", root);
    c = SceneObject::Create("c", root);
    SceneObject::Create("a1", a)->AddComponent<Mark>()->value = 1;
    SceneObject::Create("a2", a);
    SceneObject::Create("b1", b)->AddComponent<Mark>()->value = 2;
    // Only b itself is switched off; b1 is inactive just through its parent, which is what the
    // searches' inactive flags are tested with.
    b->SetActive(false);
    c->AddComponent<Mark>()->value = 3;
    c->SetTag("t");
  }

  static std::vector<int> Values(const std::vector<Handle<Mark>>& marks) {
    std::vector<int> values;
    for (const auto& mark : marks) values.push_back(mark->value);
    return values;
  }

  // Declared before the handles, so it is built first and destroyed last, and the constructor body
  // can already create objects in it.
  test::TestEngine engine;
  Handle<SceneObject> root, c;
};

TEST(TextAndNumberExtensions, CountUnitsTrimUnicodeAndSeeTinyNumbers) {
  // Length is counted in UTF-16 units: four letters, two Chinese characters and a clef that takes
  // a surrogate pair make 8. Counted in code points the text would be 7 long and would pass the
  // limit of 7.5 below.
  EXPECT_TRUE(StringExtension::NameLimit("ab中文𝄞xy", 8));
  EXPECT_FALSE(StringExtension::NameLimit("ab中文𝄞xy", 7.5f));
  EXPECT_FALSE(StringExtension::IsTrimNotNullAndEmpty("\u3000 \t"));
  EXPECT_TRUE(StringExtension::IsTrimNotNullAndEmpty(" a "));
  EXPECT_THROW(StringExtension::IsTrimNotNullAndEmpty(static_cast<const char*>(nullptr)), NullReferenceError);
  EXPECT_TRUE(StringExtension::IsNullOrEmpty(static_cast<const char*>(nullptr)));
  EXPECT_TRUE(StringExtension::IsNotNullAndEmpty("x"));

  EXPECT_TRUE(GenericExtension::IsZero(0));
  // The literal rounds to the subnormal nearest zero, about -1.4e-45. It is not equal to 0 yet
  // counts as zero, while 1e-30f does not.
  EXPECT_TRUE(GenericExtension::IsZero(-1e-45f));
  EXPECT_FALSE(GenericExtension::IsZero(1e-30f));
  EXPECT_EQ(GenericExtension::GetTypeName<Mark>(), "brinnet.Mark");
  EXPECT_EQ(ColorExtension::HtmlStringToColor("#C5563CFF"), ui::Color::FromRgb(0xC5563C));
  EXPECT_EQ(ColorExtension::HtmlStringToColor("#C5"), ui::Color(0, 0, 0, 1));
}

TEST(SequenceExtensions, WalkCopyAndCombine) {
  std::vector<int> list{1, 2, 3};
  std::string walked;
  // ForEach passes the index first, ForEachReverse the value first. Adding 4 during the first
  // visit shows that the end is not fixed at the start, or "3:4" would be absent.
  Seq::ForEach(list, [&](int index, int value) {
    walked += std::to_string(index) + ":" + std::to_string(value) + " ";
    if (index == 0) list.push_back(4);
  });
  Seq::ForEachReverse(list, [&](int value, int index) { walked += std::to_string(value * 10 + index) + " "; });
  EXPECT_EQ(walked, "0:1 1:2 2:3 3:4 43 32 21 10 ");
  EXPECT_THROW(Seq::ForEach(list, std::function<void(int)>()), ArgumentError);

  std::vector<int> to(3, 0);
  // The list is now 1, 2, 3, 4. A start of -2 is raised to 0 and the end index 1 is copied too, so
  // two elements move and the last slot keeps its 0.
  Seq::CopyTo(list, to, -2, 1);
  EXPECT_THAT(to, ElementsAre(1, 2, 0)) << "the end is included";
  // An end of -1 stands for the last element. Index 1 of the source lands at index 1 of the
  // target, so the leading 1 stays.
  Seq::CopyTo(std::vector<int>{7, 8}, to, 1, -1);
  EXPECT_THAT(to, ElementsAre(1, 8, 0));
  EXPECT_EQ(Seq::TryGet(to, 3), 0);
  EXPECT_EQ(Seq::TryGet(to, 1), 8);
  EXPECT_THROW(Seq::TryGet(to, -1), ArgumentOutOfRangeError);

  using Map = OrderedMap<std::string, int>;
  Map first{{"1", 2}};
  EXPECT_EQ(&Seq::Merge(first), &first);
  EXPECT_EQ(Seq::Merge(first, Map{{"3", 4}}), (Map{{"1", 2}, {"3", 4}}));
  EXPECT_EQ(Seq::Merge(Map{{"a", 1}}, Map{{"a", 1}}), (Map{{"a", 1}}));
  EXPECT_THROW(Seq::Merge(Map{{"a", 1}}, Map{{"a", 2}}), ArgumentError);
  // With false an existing key keeps its value: "1" stays 2 and only "5" is added. The comparison
  // also shows that merging did not write "3" into first.
  Seq::AddRange(first, Map{{"1", 9}, {"5", 6}}, false);
  EXPECT_EQ(first, (Map{{"1", 2}, {"5", 6}}));
  Seq::AddRange(first, Map{{"1", 9}}, true);
  std::string entries;
  Seq::ForEach(first, [&](const std::string& key, int value) { entries += key + "=" + std::to_string(value) + " "; });
  EXPECT_EQ(entries, "1=9 5=6 ");
}

TEST_F(Extensions, VisitsStopAtTheFirstResultThatCounts) {
  std::vector<std::string> order;
  // The last argument of a visit, -1 here, is the result that means go on. Any other result ends
  // the walk and is returned; wanted receives the 7.
  const std::function<int(Transform&, int)> note = [&](Transform& t, int wanted) {
    order.push_back(t.Object().Name());
    return t.Object().Name() == "a2" ? wanted : -1;
  };
  EXPECT_EQ((Tx::BFSVisit<int, int>(root->GetTransform(), note, 7, -1)), 7);
  EXPECT_THAT(order, ElementsAre("root", "a", "b", "c", "a1", "a2"));
  order.clear();
  EXPECT_EQ((Tx::DFSVisit<int, int>(root->GetTransform(), note, 7, -1)), 7);
  EXPECT_THAT(order, ElementsAre("root", "a", "a1", "a2"));
  order.clear();
  EXPECT_EQ((Tx::BFSVisit<int, int>(
                root->GetTransform(), [&](Transform&, int) { return 5; }, 0, -1)),
            5)
      << "the root's own result";

  // Both searches meet a's twin first. The name settles which object is taken and the component is
  // looked up only there, so asking for Other fails although b's twin has one.
  SceneObject::Create("twin", root->Find("b"))->AddComponent<Other>();
  SceneObject::Create("twin", root->Find("a"));
  EXPECT_EQ(Tx::FindComponent_BFS<Transform>(root->GetTransform(), "twin")->Object().Parent()->Name(), "a");
  EXPECT_EQ(Tx::FindComponent_DFS<Other>(root->GetTransform(), "twin"), nullptr);
  EXPECT_EQ(Tx::FindComponent_BFS<Mark>(root->GetTransform(), "root"), nullptr);
  EXPECT_EQ(Tx::FindComponent_BFS<Mark>(root->GetTransform(), "zzz"), nullptr);
  EXPECT_EQ(Tx::FindComponent<Mark>(root->GetTransform(), "a/a1", true)->value, 1);
  EXPECT_FALSE(Tx::FindComponent<Mark>(root->GetTransform(), "a/a3", false));
  EXPECT_FALSE(Tx::FindComponent<Mark>(root->GetTransform(), "a/a2", true));
  // Five lookups above fail but four messages are expected, in call order: the one for a/a3 passes
  // false and logs nothing.
  EXPECT_THAT(engine.Console().Errors(),
              ElementsAre("Component is null, type = Other", "Component is null, type = Mark",
                          "cann't find child transform zzz in root", "Component is null, type = Mark"));
  EXPECT_EQ(Tx::FindChild_ByTag(root->GetTransform(), "t"), Handle<Transform>(c->GetTransform()));
}

TEST_F(Extensions, ChildSearchesGoChildrenFirstAndHonourTheirFlags) {
  std::vector<Handle<Mark>> marks;
  Tx::GetChildren(root->GetTransform(), true, marks);
  EXPECT_THAT(Values(marks), ElementsAre(1, 2, 3));
  root->AddComponent<Mark>()->value = 9;
  // The first flag puts children ahead of the object they hang on, so root's 9 comes last. The
  // second lets inactive objects in; without it b1's 2 is missing.
  EXPECT_THAT(Values(Tx::FindComponentsInChildren<Mark>(root->GetTransform(), true, false)), ElementsAre(1, 3, 9));
  EXPECT_THAT(Values(Tx::FindComponentsInChildren<Mark>(root->GetTransform(), false, true)), ElementsAre(9, 1, 2, 3));
  EXPECT_EQ(Tx::GetComponentsInParent<Mark>(root->Find("a/a2")->GetTransform())->value, 9);
  EXPECT_EQ(Tx::GetComponentsInParent<Mark>(root->Find("a/a1")->GetTransform())->value, 1);
  EXPECT_FALSE(Tx::GetComponentsInParent<Mark>({}));

  EXPECT_TRUE(Tx::GetChildByName(root->GetTransform(), "b1", true, true));
  EXPECT_FALSE(Tx::GetChildByName(root->GetTransform(), "b1", true, false));
  EXPECT_FALSE(Tx::GetChildByName(root->GetTransform(), "a1", false, true));
  EXPECT_TRUE(Tx::GetChildByName(root->GetTransform(), "c", false, false));
}

TEST_F(Extensions, SettersChainAndChangeOnlyWhatTheyName) {
  const Handle<Mark> mark = c->GetComponent<Mark>();
  Tx::LocalPosition(Tx::LocalPosition(mark, 1, 2, 3), 5, 6);
  EXPECT_EQ(Tx::GetLocalPosition(mark), Vector3(5, 6, 3));
  // A function receives the current coordinate: x is 5 and becomes 10, after z was set to 9.
  Tx::PositionX(Tx::PositionZ(mark, 9), [](float x) { return x * 2; });
  EXPECT_EQ(Tx::GetPosition(mark), Vector3(10, 6, 9));
  Tx::LocalScaleY(Tx::LocalScale(mark, 2), 3);
  EXPECT_EQ(Tx::GetLossyScale(mark), Vector3(2, 3, 2));
  Tx::Parent(mark, root->Find("a/a1")->GetComponent<Mark>());
  EXPECT_EQ(c->Parent()->Name(), "a1");
  Tx::AsFirstSibling(Tx::AsRootTransform(mark));
  EXPECT_FALSE(c->Parent());
  EXPECT_EQ(c->SiblingIndex(), 0);
  Tx::Identity(mark);
  EXPECT_EQ(Tx::GetPosition(mark), Vector3(0));
  EXPECT_EQ(Tx::GetLocalScale(mark), Vector3(1));

  SceneObjectExtension::Layer(SceneObjectExtension::Hide(mark), "Default");
  EXPECT_FALSE(c->IsActive());
  EXPECT_THROW(SceneObjectExtension::Layer(mark, "Nowhere"), ArgumentOutOfRangeError);
  BehaviourExtension::Disable(mark);
  EXPECT_FALSE(mark->IsEnabled());
  EXPECT_EQ(ObjectExtension::Name(mark, "renamed")->Object().Name(), "renamed");
  EXPECT_FALSE((ObjectExtension::As<Other>(mark)));

  // Lookup by text needs the type in the registry. The second call finds the component the first
  // one added, so root ends with one.
  ComponentRegistry::Current().Register<Other>("Other");
  const auto added = SceneObjectExtension::GetOrAddComponent(root, "Other");
  EXPECT_EQ(SceneObjectExtension::GetOrAddComponent(root, "Other"), added);
  EXPECT_EQ(root->GetComponents<Other>().size(), 1u);

  const auto a = root->Find("a");
  // The mark's object was moved to the top level earlier, so it survives, while the handle to a
  // turns false.
  Tx::DestroyChildren(root);
  EXPECT_EQ(root->ChildCount(), 0);
  EXPECT_FALSE(a);
  EXPECT_TRUE(mark) << "a root now";
  const auto gone = SceneObject::Create("gone");
  gone->Destroy();
  // A handle whose object is destroyed is not null to IsNull, although its own bool test would be
  // false, as for a above.
  EXPECT_FALSE(ClassExtensions::IsNull(gone)) << "a reference test only";
  EXPECT_TRUE(ClassExtensions::IsNull(Handle<SceneObject>()));
  ObjectExtension::DestroySelfGracefully(gone);
}

TEST_F(Extensions, ASetterGivenATemporaryHandleReturnsOneThatLasts) {
  // The argument is a temporary that dies at the end of the statement. A handle returned by value
  // has its life extended by the const reference; a returned reference to the argument would
  // dangle in the checks below.
  const auto& moved = Tx::LocalPositionX(c->GetComponent<Mark>(), 4);
  const auto& named = ObjectExtension::Name(c->GetComponent<Mark>(), "kept");
  const auto& shown = SceneObjectExtension::Show(Handle<SceneObject>(c));
  EXPECT_EQ(moved->value, 3);
  EXPECT_EQ(named->Object().Name(), "kept");
  EXPECT_EQ(shown->Name(), "kept");
}

TEST_F(Extensions, InvokesWaitOnTheHostsRoutines) {
  const auto host = root->AddComponent<Mark>();
  std::vector<std::string> calls;
  HostActionExtension::Invoke(*host, [&] { calls.push_back("once"); }, 0);
  HostActionExtension::Invoke<int>(*host, [&](int n) { calls.push_back(std::to_string(n)); }, 7, 0.05f, false);
  // The first wait is 0.02 s, later ones 0.04 s. One tick comes with the first frame, and within
  // the next two both the 0.05 s call and a second tick fall due.
  const auto repeating = HostActionExtension::InvokeRepeating(*host, [&] { calls.push_back("tick"); }, 0.02f, 0.04f);
  EXPECT_THAT(calls, IsEmpty()) << "not at once, also after no time";
  engine.Frame();
  EXPECT_THAT(calls, ElementsAre("once", "tick"));
  engine.Frames(2);
  EXPECT_THAT(calls, ElementsAre("once", "tick", "7", "tick"));
  // The waits run on scaled game time, so frames at scale 0 bring nothing nearer, and waiting goes
  // on once the scale is 1 again.
  GameTime::Current().SetScale(0);
  engine.Frames(5);
  EXPECT_EQ(calls.size(), 4u) << "the game's time stands still";
  GameTime::Current().SetScale(1);
  engine.Frames(2);
  EXPECT_EQ(calls.size(), 5u);
  HostActionExtension::CancelInvoke(*host, repeating);
  // Started after the cancel, so it is the host going inactive that stops it, before its first
  // 0.02 s have passed.
  HostActionExtension::InvokeRepeating(*host, [&] { calls.push_back("late"); }, 0.02f, 0.02f);
  root->SetActive(false);
  engine.Frames(4);
  EXPECT_EQ(calls.size(), 5u) << "cancelled, and ended with the host's activity";

  EXPECT_TRUE(FuncOrActionOrEventExtension::InvokeGracefully(
      std::function<void(int, int)>([&](int a, int b) { calls.push_back(std::to_string(a + b)); }), 1, 2));
  EXPECT_FALSE(FuncOrActionOrEventExtension::InvokeGracefully(std::function<void()>()));
  EXPECT_EQ(FuncOrActionOrEventExtension::InvokeGracefully(std::function<int()>()), 0);
  const std::vector<std::any> arguments{std::string("x"), 3};
  EXPECT_TRUE(FuncOrActionOrEventExtension::InvokeGracefully(
      std::function<void(const std::string&, int)>(
          [&](const std::string& s, int n) { calls.push_back(s + std::to_string(n)); }),
      std::span<const std::any>(arguments)));
  // The string held first does not fit an int parameter, and the mismatch comes out as
  // ArgumentError.
  EXPECT_THROW(FuncOrActionOrEventExtension::InvokeGracefully(std::function<void(int, int)>([](int, int) {}),
                                                              std::span<const std::any>(arguments)),
               ArgumentError);
  // An action of one parameter takes its argument late-bound too, from a span or from the list itself.
  const std::function<void(int)> one = [&](int n) { calls.push_back("one " + std::to_string(n)); };
  const std::vector<std::any> single{7};
  EXPECT_TRUE(FuncOrActionOrEventExtension::InvokeGracefully(one, std::span<const std::any>(single)));
  EXPECT_TRUE(FuncOrActionOrEventExtension::InvokeGracefully(one, single));
  EngineEvent<int> pressed;
  pressed.AddListener([&](int n) { calls.push_back("pressed " + std::to_string(n)); });
  EXPECT_TRUE(HostActionExtension::InvokeGracefully(&pressed, 4));
  EXPECT_FALSE(HostActionExtension::InvokeGracefully(static_cast<EngineEvent<int>*>(nullptr), 4));
  EXPECT_THAT(std::vector(calls.begin() + 5, calls.end()), ElementsAre("3", "x3", "one 7", "one 7", "pressed 4"));
}

TEST(FolderExtensions, EmptyingMakesTheFolderAndCombiningAddsNoStraySlash) {
  test::TempFolder folder;
  const std::string path = (folder / "x/y").string();
  // Neither y nor x above it exists yet, so both levels have to be made.
  IOExtension::EmptyDirIfExists(path);
  EXPECT_TRUE(std::filesystem::is_directory(path));
  io::ReplaceFile(folder / "x/y/f.txt", "f");
  EXPECT_TRUE(IOExtension::DeleteFileIfExists(path + "/f.txt"));
  EXPECT_FALSE(IOExtension::DeleteFileIfExists(path + "/f.txt"));
  IOExtension::DeleteDirIfExists((folder / "x").string());
  EXPECT_FALSE(std::filesystem::exists(folder / "x"));
  EXPECT_EQ(IOExtension::CreateDirIfNotExists(path), path);
  EXPECT_EQ(IOExtension::CombinePath("a/b", ""), "a/b");
  EXPECT_EQ(IOExtension::CombinePath("a/b", "c"), "a/b/c");
  // A separator is added only where the first part lacks one, so this does not become a/b//c.
  EXPECT_EQ(IOExtension::CombinePath("a/b/", "c"), "a/b/c");
}

}  // namespace
}  // namespace brinnet
