#include "orvalis/common/state/state.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvalis::Utils {
namespace {

/// Writes down its steps, with a "!" for each in which it has no context.
struct Recorded : State {
  Recorded(char name, std::string& log) : Name(name), Log(log) {}

  void Start() override { Note('+'); }
  void End() override { Note('-'); }
  void Update() override {
    Note('.');
    if (!Next) return;
    Context()->SetState(std::move(Next));
    Note('>');
  }
  void Note(char step) { Log += std::string{Name, step} + (Context() ? " " : "! "); }

  char Name;
  std::string& Log;
  std::shared_ptr<IState> Next;
};

TEST(StateContext, EndsTheOldStateBeforeItStartsTheNew) {
  std::string log;
  const auto a = std::make_shared<Recorded>('a', log), b = std::make_shared<Recorded>('b', log);
  Context context;
  for (const auto& state : {a, a, b, {}}) {
    context.SetState(state);
    context.Update();
  }
  EXPECT_EQ(log, "a+ a. a. a- b+ b. b- ");
  EXPECT_FALSE(a->Context() || b->Context() || context.State());
}

TEST(StateContext, AStateMayReplaceItselfAndOutliveItsContext) {
  std::string log;
  const auto b = std::make_shared<Recorded>('b', log);
  {
    Context context;
    auto a = std::make_shared<Recorded>('a', log);
    a->Next = b;
    context.SetState(std::move(a));
    context.Update();
  }
  EXPECT_EQ(log, "a+ a. a- b+ a>! ");
  EXPECT_EQ(b->Context(), nullptr);
}

}  // namespace
}  // namespace Orvalis::Utils
