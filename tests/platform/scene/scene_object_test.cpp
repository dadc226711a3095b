/*
 * Covers handles, path lookup, component search, sibling order and named messages on scene
 * objects. Agent and AdAgent serve as a base and a derived component, with Greeter as an interface
 * outside the Component hierarchy, so searches and casts can be tried by each of the three types.
 * Several tests also add hidden objects and dormant templates to show which lookups leave them
 * out.
 */
#include <unordered_set>

#include "orvalis/platform/scene/component_registry.h"
#include "tests/platform/scene/scene_fixture.h"

namespace Orvalis::test {
namespace {

using SceneTree = SceneFixture;
using testing::ElementsAre;

struct Greeter {
  virtual ~Greeter() = default;
  virtual std::string Greet() const = 0;
};

struct Agent : Component {
  virtual void Linked(const std::string& text) { Received.push_back("agent " + text); }
  void Ping() { Received.push_back("ping"); }
  void Fail() { throw Error("broken"); }

  Lines Received;

  // Maps the names that Send uses to member functions. Since Linked is virtual, the entry taken
  // from Agent calls the override in a derived class.
  static constexpr auto kMessages =
      std::tuple{Message("linked", &Agent::Linked), Message("ping", &Agent::Ping), Message("fail", &Agent::Fail)};
};

struct AdAgent : Agent, Greeter {
  void Linked(const std::string& text) override { Received.push_back("ad " + text); }
  void Shown(std::string_view text) { Received.emplace_back(text); }
  std::string Greet() const override { return "hello"; }

  // Extends the base table instead of replacing it, so an AdAgent answers "linked", "ping" and
  // "fail" as well as "shown".
  static constexpr auto kMessages = std::tuple_cat(Agent::kMessages, std::tuple{Message("shown", &AdAgent::Shown)});
};

TEST_F(SceneTree, HandlesCastAndKeepTheirIdentityPastDestruction) {
  const auto object = SceneObject::Create();
  const Handle<AdAgent> ad = object->AddComponent<AdAgent>();
  const Handle<Agent> agent = ad;
  // Agent does not derive from Greeter; the cast succeeds because the object behind the handle is
  // an AdAgent. A cast that does not fit gives an empty handle, as with Probe below.
  const Handle<Greeter> greeter = agent.As<Greeter>();
  EXPECT_EQ(greeter->Greet(), "hello");
  EXPECT_EQ(greeter.As<AdAgent>(), ad);
  EXPECT_FALSE(agent.As<Probe>());
  const std::unordered_set<Handle<Agent>> set = {agent, object->AddComponent<Agent>()};
  const InstanceId id = ad->Id();

  ad->Destroy();
  engine.Frame();
  // Handles to the destroyed component read as null, while the object itself lives on with its
  // second Agent.
  EXPECT_TRUE(object && !agent && greeter == nullptr);
  EXPECT_THROW(greeter->Greet(), MissingObjectError);
  EXPECT_EQ(greeter.Id(), id);
  // A handle keeps its id and its place in a hashed set after destruction, so containers keyed by
  // handles stay consistent.
  EXPECT_TRUE(set.contains(ad));
  EXPECT_EQ(object->GetComponents<Agent>().size(), 1u);
}

TEST_F(SceneTree, FindsByPath) {
  const auto root = SceneObject::Create("root");
  const auto firstRow = SceneObject::Create("row", root);
  const auto secondRow = SceneObject::Create("row", root);
  const auto label = SceneObject::Create("the label", secondRow);
  const auto hidden = SceneObject::Create("hidden", root);
  hidden->SetActive(false);
  SceneObject::Create("inner", hidden);
  SceneObject::CreateDormant("template");
  const auto topRow = SceneObject::Create("row");

  EXPECT_EQ(root->Find("row"), firstRow);
  // The first "row" has no label, so the search must go on to the second one instead of stopping
  // at the first match.
  EXPECT_EQ(root->Find("row/the label"), label);
  EXPECT_EQ(label->Find("../../hidden"), hidden);
  // Find on an object does not search deeper levels for a plain name, and a root has no parent for
  // "..".
  EXPECT_FALSE(root->Find("the label") || root->Find(".."));

  EXPECT_EQ(engine->Find(label->Path()), label);
  EXPECT_EQ(engine->Find("row/the label"), label);
  // The top-level row wins over the two nested ones, although it was created last.
  EXPECT_EQ(engine->Find("row"), topRow);
  // A leading slash anchors the path at the top level, where there is no label. The other paths
  // lead to hidden objects, something below one, or a dormant template.
  for (const char* path : {"/the label", "hidden", "root/hidden/inner", "inner", "template"}) {
    EXPECT_FALSE(engine->Find(path)) << path;
  }
}

TEST_F(SceneTree, FindsComponentsByBaseClassOrInterface) {
  const auto root = SceneObject::Create();
  const auto hidden = SceneObject::Create("hidden", root)->AddComponent<AdAgent>();
  hidden->Object().SetActive(false);
  const auto shown = SceneObject::Create("shown", root)->GetOrAddComponent<AdAgent>();
  SceneObject::CreateDormant("template")->AddComponent<AdAgent>();

  // The existing AdAgent already counts as an Agent, so nothing is added.
  EXPECT_EQ(shown->Object().GetOrAddComponent<Agent>(), shown);
  EXPECT_EQ(root->GetComponentInChildren<Greeter>(), shown);
  EXPECT_THAT(root->GetComponentsInChildren<Agent>(Inactive::Include), ElementsAre(hidden, shown));
  // Searching upwards from "leaf" finds the component although its object is hidden.
  EXPECT_EQ(SceneObject::Create("leaf", hidden->Object())->GetComponentInParents<Greeter>(), hidden);
  EXPECT_FALSE(root->GetComponentInParents<Agent>());
  EXPECT_THAT(engine->FindComponents<Greeter>(), ElementsAre(shown));
  // Including inactive objects adds the hidden one but still not the dormant template.
  EXPECT_THAT(engine->FindComponents<Agent>(Inactive::Include), ElementsAre(hidden, shown));
}

TEST_F(SceneTree, OrdersSiblingsAndRefusesImpossibleParents) {
  const auto root = SceneObject::Create();
  const auto a = SceneObject::Create("a", root), b = SceneObject::Create("b", root), c = SceneObject::Create("c", root);
  const auto order = [&] { return root->Child(0)->Name() + root->Child(1)->Name() + root->Child(2)->Name(); };
  // Moving "a" last turns abc into bca; giving "b" index 1 then makes it cba.
  a->MakeLastSibling();
  EXPECT_EQ(order(), "bca");
  b->SetSiblingIndex(1);
  EXPECT_EQ(order(), "cba");
  EXPECT_EQ(a->SiblingIndex(), 2);
  EXPECT_THROW(root->Child(3), ArgumentOutOfRangeError);

  // Refused in turn: a parent from the object's own subtree, a dormant object under a live one,
  // and a parent that has been destroyed. The failed move leaves "a" where it was.
  EXPECT_THROW(root->SetParent(a), ArgumentError);
  EXPECT_THROW(SceneObject::CreateDormant("template")->SetParent(root), ArgumentError);
  c->Destroy();
  EXPECT_THROW(a->SetParent(c), MissingObjectError);
  EXPECT_EQ(a->Parent(), root);
}

TEST_F(SceneTree, AddsByClassNameAndDeliversMessages) {
  ComponentRegistry& classes = ComponentRegistry::Current();
  classes.Register<AdAgent>("Kit.AdAgent");
  EXPECT_TRUE(classes.Derives<Greeter>("Kit.AdAgent"));
  // Asking about an unregistered class answers false, whereas adding one throws.
  EXPECT_FALSE(classes.Derives<Probe>("Kit.AdAgent") || classes.Derives<Agent>("Kit.Other"));

  const auto object = SceneObject::Create("Ad_0", SceneObject::Create("Hub"));
  EXPECT_THROW(object->AddComponent("Kit.Other"), KeyNotFoundError);
  const auto ad = object->AddComponent("Kit.AdAgent").As<AdAgent>();
  const auto plain = object->AddComponent<Agent>();

  // Send reports true when a component knows the name, even if the handler throws. "shown" reaches
  // only the AdAgent, and "ping" is delivered although it takes no argument.
  for (const char* method : {"linked", "ping", "shown", "fail"}) EXPECT_TRUE(engine->Send("Hub/Ad_0", method, "横幅"));
  EXPECT_FALSE(engine->Send("Hub/Ad_0", "unknown") || engine->Send("Hub", "ping") || engine->Send("Nobody", "ping"));
  EXPECT_EQ(ad->Received, (Lines{"ad 横幅", "ping", "横幅"}));
  EXPECT_EQ(plain->Received, (Lines{"agent 横幅", "ping"}));
  // One error from each of the two components: the first failure does not keep the message from
  // the second.
  EXPECT_EQ(TakeErrors(), (Lines{"broken", "broken"}));
}

}  // namespace
}  // namespace Orvalis::test
