/*
 * Sends navigation events to the view stacks of the two kits and reads from a shared log which
 * views were asked, and in what order. An event goes from the newest view on the stack downwards
 * until one takes it, and then on to the persistent views. The base view answers Back by hiding
 * itself, and hiding an account view also takes it off its stack. Real-name views are pushed and
 * removed by the caller instead.
 */
#include <gmock/gmock.h>

#include "orvalis/view_kit/account_kit.h"
#include "orvalis/view_kit/realname_kit.h"
#include "tests/support/test_engine.h"

namespace Orvalis::view_kit {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Notes what it is asked. It takes only the events it is told to, and those in the base's way.
template <class Kit>
struct Probe : BaseUIView<Kit> {
  explicit Probe(std::string name, std::vector<std::string>& log) : Name(std::move(name)), Log(log) {}

  void InitView() override {
    ++Inits;
    BaseUIView<Kit>::InitView();
  }
  // Logs before anything can refuse or fail, so the log lists the views that were asked and not
  // just those that took the event. Then runs ahead of the throw and the answer; with Takes false
  // the base is not asked at all.
  bool OnEvent(NavigationEvent event) override {
    Log.push_back(Name);
    if (Then) Then();
    if (Throws) throw Error("broken view");
    return Takes && BaseUIView<Kit>::OnEvent(event);
  }

  std::string Name;
  std::vector<std::string>& Log;
  int Inits = 0;
  bool Takes = true;
  bool Throws = false;
  std::function<void()> Then;
};

class ViewStack : public testing::Test {
 protected:
  template <class Kit = AccountKit>
  Handle<Probe<Kit>> View(std::string name, bool shown = false) {
    const auto object = SceneObject::Create(name);
    object->SetActive(shown);
    return object->AddComponent<Probe<Kit>>(name, log);
  }

  test::TestEngine engine;
  std::vector<std::string> log;
};

using Accounts = Services::Accounts::Utils::UI::ViewManager;
using RealName = HostCommon::UI::ViewManager;

TEST_F(ViewStack, BackHidesTheNewestAccountViewUntilNoneIsLeft) {
  const auto a = View("a");
  const auto b = View("b");
  EXPECT_TRUE(Accounts::IsViewStackEmpty());
  a->ShowView();
  b->ShowView();
  EXPECT_TRUE(a->Active() && b->Object().IsActive());
  EXPECT_EQ(Accounts::PeekView(), Handle<IView>(b.Get()));

  EXPECT_TRUE(Accounts::RunNavigationEvent(NavigationEvent::Click));
  EXPECT_TRUE(b->Object().IsActive());
  EXPECT_TRUE(Accounts::RunNavigationEvent(NavigationEvent::Back));
  EXPECT_FALSE(b->Active() || b->Object().IsActive());
  EXPECT_TRUE(a->Object().IsActive());
  EXPECT_TRUE(Accounts::RunNavigationEvent(NavigationEvent::Back));
  EXPECT_FALSE(Accounts::RunNavigationEvent(NavigationEvent::Back));
  // b is there twice, for the click, which leaves it shown, and for the first Back. The third Back
  // finds an empty stack and asks nobody.
  EXPECT_THAT(log, ElementsAre("b", "b", "a"));
  EXPECT_TRUE(Accounts::IsViewStackEmpty());
  EXPECT_THROW(Accounts::PopView(), InvalidOperationError);
  EXPECT_THROW(Accounts::PeekView(), InvalidOperationError);
}

TEST_F(ViewStack, AViewInitialisesOnceAndLeavesTheStackWhollyWhenHidden) {
  const auto a = View("a");
  EXPECT_EQ(a->Inits, 0);
  a->ShowView();
  // A second show must neither initialise the view again nor leave a second entry: the single hide
  // below empties the stack.
  a->ShowView();
  EXPECT_EQ(a->Inits, 1);
  a->HideView();
  EXPECT_TRUE(Accounts::IsViewStackEmpty());

  // Hiding a view that never showed initialises it too.
  const auto b = View("b");
  b->HideView();
  EXPECT_EQ(b->Inits, 1);
  EXPECT_FALSE(b->Object().IsActive());
}

TEST_F(ViewStack, PersistentViewsHearWhatTheStackLeavesInTheOrderOfAdding) {
  const auto shy = View("shy", true);
  const auto first = View("first", true);
  const auto second = View("second", true);
  shy->Takes = false;
  first->Takes = false;
  // first is added twice but appears once in the log, so adding a view again has no effect.
  for (const auto& view : {shy, first, second, first}) Accounts::AddPersistView(Handle<IView>(view.Get()));
  shy->ShowView();
  EXPECT_TRUE(Accounts::RunNavigationEvent(NavigationEvent::Back));
  // shy is asked twice, once from the stack and once as a persistent view. It refuses, as does
  // first, so the event gets as far as second, whose base then hides it.
  EXPECT_THAT(log, ElementsAre("shy", "shy", "first", "second"));
  EXPECT_FALSE(second->Object().IsActive());

  Accounts::RemovePersistView(Handle<IView>(second.Get()));
  EXPECT_FALSE(Accounts::ExistPersistView(Handle<IView>(second.Get())));
  EXPECT_TRUE(Accounts::ExistPersistView(Handle<IView>(first.Get())));
  // With second removed, shy and first are left, and both refuse.
  EXPECT_FALSE(Accounts::RunNavigationEvent(NavigationEvent::Up));
}

TEST_F(ViewStack, AFailingOrVanishedViewIsLoggedAndPassedOver) {
  const auto bottom = View("bottom");
  const auto gone = View("gone");
  const auto broken = View("broken");
  const auto leaving = View("leaving");
  // Shown from the bottom up, so the walk meets leaving, broken, gone and bottom in that order.
  for (const auto& view : {bottom, gone, broken, leaving}) view->ShowView();
  broken->Throws = true;
  // A view that takes itself off the stack during the walk changes nothing for the others.
  leaving->Takes = false;
  leaving->Then = [&] { Accounts::RemoveView(Handle<IView>(leaving.Get())); };
  // Destroyed without being hidden first, so its entry stays on the stack and the walk comes upon
  // an object that no longer exists. That gives the "missing" error after the one from broken.
  gone->Object().Destroy();

  EXPECT_TRUE(Accounts::RunNavigationEvent(NavigationEvent::Back));
  EXPECT_THAT(log, ElementsAre("leaving", "broken", "bottom"));
  EXPECT_THAT(engine.Console().Errors(), ElementsAre(HasSubstr("broken view"), HasSubstr("missing")));
  EXPECT_FALSE(bottom->Object().IsActive());
}

TEST_F(ViewStack, RealNameViewsJoinTheirOwnStackOnlyByThemselves) {
  const auto view = View<RealNameKit>("real-name");
  // Makes the view active but pushes nothing, which is why the Back that follows finds no taker.
  view->ShowView();
  EXPECT_TRUE(view->Active());
  EXPECT_FALSE(RealName::RunNavigationEvent(NavigationEvent::Back));

  RealName::PushView(Handle<IView>(view.Get()));
  RealName::PushView(Handle<IView>(view.Get()));
  EXPECT_TRUE(Accounts::IsViewStackEmpty());
  // One removal clears the stack even after two pushes of the same view.
  RealName::RemoveView(Handle<IView>(view.Get()));
  EXPECT_TRUE(RealName::IsViewStackEmpty());

  RealName::PushView(Handle<IView>(view.Get()));
  EXPECT_TRUE(RealName::RunNavigationEvent(NavigationEvent::Back));
  EXPECT_FALSE(view->Object().IsActive());
  // Its base hide leaves the stack alone.
  EXPECT_EQ(RealName::PopView(), Handle<IView>(view.Get()));
  EXPECT_THAT(engine.Console().Errors(), IsEmpty());
}

}  // namespace
}  // namespace Orvalis::view_kit
