#include <functional>
#include <random>
#include <vector>

#include "orvalis/platform/ui/widgets/dropdown.h"
#include "tests/platform/ui/ui_test.h"

namespace Orvalis::ui {
namespace {

struct Mischief {
  static Mischief& Current() { return Runtime::Current().Slot<Mischief>(); }

  std::function<void()> Do = [] {};
};

/// Checks the order of its handlers, and does some mischief in every one of them.
class Meddler : public Component, public LayoutStep, public PressHandler, public SelectHandler, public Drawable {
 public:
  ~Meddler() override { EXPECT_TRUE(state_ == State::Asleep || state_ == State::Destroyed); }

 private:
  enum class State { Asleep, Disabled, Enabled, Destroyed };

  void Pass(State from, State to) {
    EXPECT_EQ(std::exchange(state_, to), from);
    Mischief::Current().Do();
  }

  void OnWake() override { Pass(State::Asleep, State::Disabled); }
  void OnEnable() override { Pass(State::Disabled, State::Enabled); }
  void OnStart() override { Pass(State::Enabled, State::Enabled); }
  void OnUpdate() override { Pass(State::Enabled, State::Enabled); }
  void OnDisable() override { Pass(State::Enabled, State::Disabled); }
  void OnDestroy() override { Pass(State::Disabled, State::Destroyed); }

  void BeforeChildren() override { Mischief::Current().Do(); }
  void OnPointerDown(const PointerEvent&) override { Mischief::Current().Do(); }
  void OnPointerUp(const PointerEvent&) override { Mischief::Current().Do(); }
  void OnSelect() override { Mischief::Current().Do(); }
  void Draw(Pen&) const override { Mischief::Current().Do(); }

  State state_ = State::Asleep;
};

class Meddling : public UiTest {
 protected:
  static constexpr int kRounds = 100;

  std::size_t Below(std::size_t bound) { return random_() % bound; }

  void ShowForm() {
    Show(R"({"name": "Form", "style": "panel", "children": [
              {"name": "Name", "style": "field"}, {"name": "Agree", "style": "toggle"}, {"name": "Ok", "style": "button"},
              {"name": "Kind", "style": "dropdown", "Dropdown": {"options": ["a", "b"]}}]})");
    for (const auto& each : canvas->GetComponentsInChildren<Transform>(Inactive::Include)) {
      each->Object().AddComponent<Meddler>();
    }
  }

  void ChangeSomething() {
    const auto all = Engine::Current().FindComponents<Component>(Inactive::Include);
    if (all.empty()) return;
    Component& component = *all[Below(all.size())];
    SceneObject& node = component.Object();
    SceneObject& other = all[Below(all.size())]->Object();
    const std::function<void()> changes[] = {
        [&] { node.Destroy(); },
        [&] { dynamic_cast<Transform*>(&component) ? node.MakeFirstSibling() : component.Destroy(); },
        [&] { node.SetActive(!node.IsActive()); },
        [&] { component.SetEnabled(!component.IsEnabled()); },
        [&] { node.SetParent(other.IsWithin(node) ? nullptr : &other); },
        [&] { Instantiate(Handle(node), other); },
        [&] { UpdateLayout(); },
        [&] { Below(8) == 0 ? Engine::Current().LoadScene("other") : void(); },
    };
    changes[Below(std::size(changes))]();
  }

  void Play() {
    for (const Key key : {Key::BackTab, Key::Enter, Key::Down}) player.Press(key);
    player.ClickAt(Vector2(640, 200 + Below(320)));
    SendText("a");
    CurrentDrawList();
  }

  int budget = 0;

 private:
  std::mt19937 random_;
};

TEST_F(Meddling, AnyHandlerMayChangeAnyPartOfTheScene) {
  Mischief::Current().Do = [this] {
    if (budget == 0 || Below(12) != 0) return;
    --budget;
    ChangeSomething();
  };
  for (int round = 0; round < kRounds; ++round) {
    budget = 0;
    engine->LoadScene("form");
    ShowForm();
    budget = 10;
    Play();
  }
  ShowForm();
  budget = 10;
  engine.Restart();

  // A dropdown whose parts were taken away says so.
  for (const auto& error : engine.Console().Errors()) EXPECT_THAT(error, testing::HasSubstr("needs a template"));
  engine.Console().Clear();
}

}  // namespace
}  // namespace Orvalis::ui
