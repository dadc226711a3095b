/*
 * Checks the pieces that connect components to each other and to the engine. The binder and the
 * component group fill handles from an object's tree, forwarders pass engine messages to lists of
 * other objects, and registration makes the framework's components known to templates by name. The
 * pipe is plain data shared between threads and needs no engine: producers add, and one consumer
 * takes whole lists.
 */
#include <gmock/gmock.h>

#include <thread>

#include "orvalis/framework/core/component_binder.h"
#include "orvalis/framework/core/forwarders.h"
#include "orvalis/framework/core/pipe.h"
#include "orvalis/framework/drag_me.h"
#include "orvalis/framework/register.h"
#include "orvalis/platform/render/renderer.h"
#include "orvalis/platform/scene/template.h"
#include "orvalis/platform/simulation/physics.h"
#include "tests/support/test_engine.h"

namespace brinnet {
namespace {

using namespace Orvalis;
using testing::ElementsAre;
using testing::IsEmpty;

struct Creature : Component {
  Handle<simulation::Collider> body;
  static std::vector<BindMember<Creature>> kBindFields() { return {Bind("Body", &Creature::body)}; }
};

struct Hero : Creature {
  Handle<render::SpriteRenderer> head;
  Handle<SceneObject> headObject;
  Handle<SceneObject> self;
  Handle<render::SpriteRenderer> shadow;
  Handle<Transform> own;
  std::vector<std::string> order;

  void SetShadow(Handle<render::SpriteRenderer> renderer) {
    order.push_back("shadow");
    shadow = std::move(renderer);
  }

  // Hides the list in Creature instead of extending it; the binder gets to the base's members
  // through BindBase.
  static std::vector<BindMember<Hero>> kBindFields() {
    // One path can serve two members: the handle's type decides whether the component on Head or
    // Head itself is stored.
    return {Bind("Body/Head", &Hero::head), Bind("Body/Head", &Hero::headObject), Bind({}, &Hero::self),
            Bind({}, &Hero::own)};
  }
  static std::vector<BindMember<Hero>> kBindProperties() { return {Bind("Shadow", &Hero::SetShadow)}; }
  using BindBase = Creature;
};

class Glue : public testing::Test {
 protected:
  test::TestEngine engine;
};

TEST_F(Glue, TheBinderFillsMembersByPathDerivedFirst) {
  const auto object = SceneObject::Create("Hero");
  const auto body = SceneObject::Create("Body", object);
  body->AddComponent<simulation::Collider>();
  const auto head = SceneObject::Create("Head", body);
  const auto renderer = head->AddComponent<render::SpriteRenderer>();
  SceneObject::Create("Shadow", object)->AddComponent<render::SpriteRenderer>();
  const auto hero = object->AddComponent<Hero>();

  ComponentBinder::BindComponents(*hero, false);
  EXPECT_EQ(hero->head, renderer);
  EXPECT_EQ(hero->headObject, head);
  EXPECT_EQ(hero->self, object) << "no path means the object itself";
  EXPECT_EQ(hero->own, Handle<Transform>(object->GetTransform()));
  EXPECT_TRUE(hero->shadow);
  EXPECT_FALSE(hero->body) << "the base is left alone";

  // Only with true does the binder go on to Creature and fill body. The cache then holds one entry
  // for Hero and one for Creature.
  ComponentBinder::BindComponents(*hero, true);
  EXPECT_EQ(hero->body, body->GetComponent<simulation::Collider>());
  EXPECT_EQ(ComponentBinder::CachedTypes(), 2u);

  // Without a Body child the path to head fails, so the binder throws and head stays null.
  const auto lonely = SceneObject::Create("Lonely")->AddComponent<Hero>();
  EXPECT_THROW(ComponentBinder::BindComponents(*lonely, true), MissingObjectError);
  EXPECT_FALSE(lonely->head);
}

struct Parts {
  Handle<simulation::Collider> collider;
  Handle<simulation::RigidBody> rigidBody;
  // Lists the members to fill, each by the component type of its handle. An absent component
  // leaves its handle null, where the binder would throw.
  static constexpr auto kComps = std::tuple{&Parts::collider, &Parts::rigidBody};
};

TEST_F(Glue, AGroupTakesWhatTheObjectHas) {
  const auto object = SceneObject::Create("Crate");
  const auto collider = object->AddComponent<simulation::Collider>();
  const Parts parts = ComponentGroupUtility::CreateComps<Parts>(*object);
  EXPECT_EQ(parts.collider, collider);
  EXPECT_FALSE(parts.rigidBody);
}

struct Receiver : Component, IForwardAnimEvent, IForwardTriggerEvent {
  void ForwardAnimEvent(std::string_view param) override {
    heard.push_back(Object().Name() + " " + std::string(param));
  }
  void ReceiveTriggerEnter2D(simulation::Collider2D& c) override {
    heard.push_back(Object().Name() + " in " + c.Object().Name());
  }
  void ReceiveTriggerExit2D(simulation::Collider2D& c) override {
    heard.push_back(Object().Name() + " out " + c.Object().Name());
  }
  // Bound once, when the component is built, so log must point at a list before the first Receiver
  // is added. It is static because AddComponent is given no constructor arguments.
  std::vector<std::string>& heard = *log;
  static inline std::vector<std::string>* log = nullptr;
};

TEST_F(Glue, ForwardersPassEventsOnAndSkipWhatCannotHearThem) {
  std::vector<std::string> heard;
  Receiver::log = &heard;
  const auto a = SceneObject::Create("A"), plain = SceneObject::Create("Plain"), b = SceneObject::Create("B");
  a->AddComponent<Receiver>();
  b->AddComponent<Receiver>();

  // Receivers are set while the object is dormant, and the events go to a clone. The clone's list
  // still names the same outside objects, so A and B hear each event once.
  const auto source = SceneObject::CreateDormant("Source");
  const auto trigger = source->AddComponent<simulation::Collider2D>();
  source->AddComponent<AnimEventForwarder>()->receivers = {a, plain, b};
  source->AddComponent<Trigger2DForwarder>()->receivers = {a, plain, b};
  const auto live = Instantiate(source);
  EXPECT_TRUE(live->Send("ForwardAnimEvent", "step"));
  const auto other = SceneObject::Create("Ball")->AddComponent<simulation::Collider2D>();
  // Late has no Receiver, just like Plain; both are passed over without an error.
  live->GetComponent<Trigger2DForwarder>()->receivers.push_back(SceneObject::Create("Late"));
  simulation::EnterTrigger2D(*live->GetComponent<simulation::Collider2D>(), *other);
  simulation::ExitTrigger2D(*live->GetComponent<simulation::Collider2D>(), *other);
  EXPECT_THAT(heard, ElementsAre("A step", "B step", "A in Ball", "B in Ball", "A out Ball", "B out Ball"));
  EXPECT_THAT(engine.Console().Errors(), IsEmpty());
  EXPECT_TRUE(trigger);
}

TEST_F(Glue, TemplatesNameTheFrameworksComponentsOnceTheyAreRegistered) {
  const char* text = R"({"Collider2D": {}, "brinnet.Trigger2DForwarder": {}, "brinnet.DragMe": {}})";
  // The order counts: the same text has to fail before RegisterFramework and load after it, since
  // its component names are looked up among the registered ones.
  EXPECT_THROW(LoadTemplate(text, "Ball.template.json"), TemplateError) << "nothing registers itself";
  RegisterFramework();
  const auto ball = Instantiate(LoadTemplate(text, "Ball.template.json"));
  EXPECT_TRUE(ball->GetComponent<Trigger2DForwarder>());
  EXPECT_TRUE(ball->GetComponent<DragMe>());
  EXPECT_TRUE(ball->AddComponent("brinnet.PseudoRandom"));
}

TEST_F(Glue, VisibilityReachesEventsAndCallLists) {
  const auto object = SceneObject::Create("Seen");
  const auto renderer = object->AddComponent<render::Renderer>();
  const auto forward = object->AddComponent<ForwardOnVisible>();
  const auto callback = object->AddComponent<VisibilityCallback>();
  std::string seen;
  forward->ForwardOnBecameVisible += [&] { seen += "event+ "; };
  callback->onInvisible().AddListener([&] { seen += "call- "; });
  render::ReportVisibility(*renderer, true);
  render::ReportVisibility(*renderer, false);
  EXPECT_EQ(seen, "event+ call- ");
}

TEST(Pipes, HandTheFilledListOverAndEmptyItOnTheNextTurn) {
  Pipe<int> pipe;
  pipe.Add(1);
  pipe.Add(2);
  // Get hands out the list itself and the next Get empties it, so the content lasts only until
  // then. Two lists take turns, which is why the third Get returns a again.
  std::vector<int>& a = pipe.Get();
  EXPECT_THAT(a, ElementsAre(1, 2));
  pipe.Add(3);
  std::vector<int>& b = pipe.Get();
  EXPECT_THAT(b, ElementsAre(3));
  EXPECT_THAT(a, IsEmpty());
  pipe.Add(4);
  EXPECT_EQ(pipe.NumInPipe(), 1u);
  EXPECT_EQ(&pipe.Get(), &a);

  constexpr int kProducers = 4, kPerThread = 2000;
  constexpr auto kAll = std::size_t{kProducers} * kPerThread;
  // Declared after pipe, so it is destroyed first and the jthreads join while pipe still exists.
  std::vector<std::jthread> producers;
  for (int t = 0; t < kProducers; ++t) {
    producers.emplace_back([&pipe] {
      for (int i = 0; i < kPerThread; ++i) pipe.Add(i);
    });
  }
  std::size_t received = 0;
  // What was added earlier has been taken, so exactly 4 * 2000 = 8000 elements are due. A lost one
  // would keep the loop going for ever, and a doubled one can push the sum past the final check.
  while (received < kAll) {
    received += pipe.Get().size();
    (void)pipe.NumInPipe();
  }
  EXPECT_EQ(received, kAll);
}

}  // namespace
}  // namespace brinnet
