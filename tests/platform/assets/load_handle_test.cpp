/*
 * Checks the life of a load handle: when a load may end, in which order its handlers run, what
 * release, chaining and a blocking wait do, and what is left when the runtime ends. Two text files
 * share one label, and a custom operation loads both by it, so that nested loads are covered too.
 * Some tests drive frames by hand; others hold loads back and end them in a chosen order.
 */
#include <gmock/gmock.h>

#include "orvalis/platform/assets/content/content.h"
#include "orvalis/platform/assets/loading/operations.h"
#include "tests/support/test_content.h"
#include "tests/support/test_engine.h"

namespace Orvalis::assets {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Loads all that has a label and gives the texts; the loads go with its own handle.
class ReadLabel final : public Operation<std::string> {
 public:
  explicit ReadLabel(std::string label) : Operation("read label"), label_(std::move(label)) {}

 private:
  void Execute() override { Run(std::static_pointer_cast<ReadLabel>(shared_from_this())).Forget(); }

  // Static, with the owner passed by value: the coroutine's frame then keeps the operation alive
  // across each co_await, even if nobody else does.
  static Task<> Run(std::shared_ptr<ReadLabel> self) {
    for (const Location& location : co_await LoadLocations(self->label_)) {
      // Starts all loads before waiting for one, so they can overlap; the texts still come in the
      // order of the locations, whichever ends first.
      self->loads_.push_back(LoadAsset<TextAsset>(location.Address));
    }
    std::string texts;
    for (const auto& load : self->loads_) {
      const auto asset = co_await load;
      // A failed load gives no asset and shows as "?", so the operation itself still succeeds.
      texts += asset ? asset->Text() : "?";
    }
    self->Complete(texts);
  }

  void OnRelease() override {
    for (const auto& load : loads_) load.Release();
  }

  std::string label_;
  std::vector<AssetHandle<TextAsset>> loads_;
};

class LoadHandles : public testing::Test {
 protected:
  LoadHandles() {
    SetContentFolder(test::PackFiles(
        folder.Path(),
        {{"t/a.txt", "A"}, {"t/b.txt", "B"}, {"content.json", R"({"rules": [{"path": "t/", "labels": ["all"]}]})"}}));
  }

  auto Note(std::string event) {
    return [this, event](const AnyLoadHandle&) { events.push_back(event); };
  }

  static LoadHandle<std::size_t> Length(const AssetHandle<TextAsset>& text) {
    if (!text.Result()) throw Error("no text: " + text.ErrorText());
    return Completed(text.Result()->Text().size());
  }

  test::TempFolder folder;
  test::TestEngine engine;
  std::vector<std::string> events;
};

TEST_F(LoadHandles, ALoadNeverEndsInTheFrameThatStartedIt) {
  // The handle is dropped but not released, so this asset stays loaded and the first key below
  // tests the quickest case.
  LoadAsset<TextAsset>("t/a.txt").Wait();
  for (const std::string key : {"t/a.txt", "t/b.txt", "missing"}) {
    AnyLoadHandle load;
    engine.Runtime().Post(Context::Main, [&] {
      load = LoadAsset<TextAsset>(key);
      // Lets the pool finish its work within this frame, so that slow reading cannot be what
      // delays the end.
      test::WaitUntil([&] { return engine.Runtime().IsIdle(Context::Pool); });
    });
    engine->Frame({});
    EXPECT_EQ(load.Status(), LoadStatus::None) << key;
    engine->Frame({});
    EXPECT_TRUE(load.IsDone()) << key;
  }
}

TEST_F(LoadHandles, HandlersRunOnceAndInOrderInsideABlockingWait) {
  const auto load = LoadAsset<TextAsset>("t/a.txt");
  load.OnCompleted([&](const AnyLoadHandle& done) {
    // Added while handlers run, so it goes behind "second". The throw below is logged and does not
    // stop the others.
    done.OnCompleted(Note("added by the first"));
    events.push_back("first");
    throw Error("handler failed");
  });
  load.OnCompleted(Note("second"));

  EXPECT_EQ(load.Wait()->Text(), "A");
  EXPECT_THAT(events, ElementsAre("first", "second", "added by the first"));
  EXPECT_THAT(engine.Console().Errors(), ElementsAre(HasSubstr("handler failed")));

  events.clear();
  load.OnCompleted(Note("late"));
  engine.Frames(2);
  EXPECT_THAT(events, ElementsAre("late"));
}

TEST_F(LoadHandles, TheLastReleaseEndsAHandleAndFailsItsWaiters) {
  const auto load = LoadAsset<TextAsset>("t/a.txt");
  const auto chain = Chain(load, Length);
  const auto awaited = load.AsTask();
  load.OnCompleted(Note("done"));

  // The count goes from 1 to 2 and back, so the handle is still valid; the next release brings it
  // to 0.
  load.Acquire();
  load.Release();
  EXPECT_TRUE(load.IsValid());
  EXPECT_THAT(events, IsEmpty());

  load.Release();
  engine.Frames(2);
  EXPECT_THAT(events, ElementsAre("done"));
  EXPECT_EQ(load.Status(), LoadStatus::Failed);
  EXPECT_EQ(load.ToString(), "\"t/a.txt\" (released)");
  EXPECT_THAT(chain.ErrorText(), HasSubstr("released"));
  EXPECT_FALSE(engine.Await(awaited));
  EXPECT_THROW(load.Release(), InvalidOperationError);
  EXPECT_THROW(load.Acquire(), InvalidOperationError);
  EXPECT_THROW(AnyLoadHandle().Wait(), InvalidOperationError);
}

TEST_F(LoadHandles, ATypedViewIsTheSameOperationAndChecksTheType) {
  const AnyLoadHandle load = LoadAsset<TextAsset>("t/a.txt");
  EXPECT_THROW(load.As<Handle<SceneObject>>(), InvalidCastError);
  const auto view = load.As<AssetPtr<TextAsset>>();
  EXPECT_FALSE(view.Result());

  engine.Await(load.AsTask());
  EXPECT_EQ(view.Result()->Text(), "A");
  EXPECT_EQ(view.ToString(), "\"t/a.txt\" (Succeeded)");
  // The view shares its count with the load, so this one release ends both.
  view.Release();
  EXPECT_FALSE(load.IsValid());
  EXPECT_FALSE(view.Result());
}

TEST_F(LoadHandles, AChainEndsAsItsLastLinkDoes) {
  const auto thenLoadB = [](const AnyLoadHandle&) { return LoadAsset<TextAsset>("t/b.txt"); };
  // Completes with a value and an error: the error decides, and the result reads as 0 and not as
  // 7.
  const auto refuse = [](const AnyLoadHandle&) { return Completed(7, "refused"); };
  const auto goNowhere = [](const AnyLoadHandle&) { return LoadHandle<int>(); };
  const auto load = LoadAsset<TextAsset>("t/a.txt");

  EXPECT_EQ(Chain(Chain(load, thenLoadB), Length).Wait(), 1u);
  // A chain goes on after a failed load too, and its next step may still succeed.
  EXPECT_EQ(engine.Await(Chain(LoadAsset("missing"), thenLoadB).AsTask())->Text(), "B");
  EXPECT_EQ(Chain(load, refuse).ErrorText(), "refused");
  EXPECT_EQ(Chain(load, refuse).Result(), 0);
  EXPECT_EQ(Chain(load, goNowhere).Status(), LoadStatus::Failed);

  const auto throwing = Chain(LoadAsset<TextAsset>("missing"), Length);
  throwing.Wait();
  EXPECT_THAT(throwing.ErrorText(), HasSubstr("no text: No asset has the key \"missing\""));
}

TEST_F(LoadHandles, AHandlerMayWaitForAChainOnItsOwnLoad) {
  const auto load = LoadAsset<TextAsset>("t/a.txt");
  LoadHandle<std::size_t> chain;
  // Captures chain by reference, as it is assigned only afterwards, before a frame runs the
  // handler. The wait must reach the chain's end although the load is still busy with its
  // handlers.
  load.OnCompleted([&](const AnyLoadHandle&) { events.push_back(std::to_string(chain.Wait())); });
  chain = Chain(load, Length);
  engine.Frames(2);
  EXPECT_THAT(events, ElementsAre("1"));
}

TEST_F(LoadHandles, ATestDecidesWhenAndHowTheLoadsOfACustomOperationEnd) {
  test::HeldLoads held(engine.Runtime());
  const auto operation = StartOperation(std::make_shared<ReadLabel>("all"));
  held.Complete("all");
  // Settled before the operation has asked for it, which takes effect once it does. The other text
  // stays open, so the operation cannot end yet.
  held.Complete("t/b.txt");
  engine.Frames(3);
  EXPECT_THAT(held.Started(), ElementsAre("all", "t/a.txt", "t/b.txt"));
  EXPECT_FALSE(operation.IsDone());

  held.Fail("t/a.txt", "disk on fire");
  EXPECT_EQ(operation.Result(), "?B");
  operation.Release();
  EXPECT_EQ(UnreleasedLoadCount(), 0u);

  const auto blocking = LoadAsset("t/a.txt");
  blocking.Wait();
  EXPECT_EQ(blocking.ErrorText(), "disk on fire");
}

TEST_F(LoadHandles, ABlockingWaitDrivesACustomOperationOrSaysThatItCannot) {
  test::HeldLoads held(engine.Runtime());
  const auto unrelated = LoadAsset("t/a.txt");
  // The wait ends the held loads that it depends on and leaves the unrelated one alone.
  EXPECT_EQ(StartOperation(std::make_shared<ReadLabel>("all")).Wait(), "AB");
  EXPECT_FALSE(unrelated.IsDone());

  // Starts nothing that could end it, so a wait has nothing to drive and must throw rather than
  // hang.
  struct Endless final : Operation<int> {
    Endless() : Operation("endless") {}
    void Execute() override {}
  };
  EXPECT_THROW(StartOperation(std::make_shared<Endless>()).Wait(), InvalidOperationError);
}

TEST_F(LoadHandles, WhatIsUnderWayWhenTheRuntimeEndsIsFreedWithoutRunning) {
  auto witness = std::make_shared<int>();
  const std::weak_ptr<int> weak = witness;
  const auto load = LoadAsset<TextAsset>("t/a.txt");
  // The handler alone owns the witness, so weak expires only when the handler is destroyed.
  Chain(load, Length).OnCompleted([this, kept = std::move(witness)](const AnyLoadHandle&) { events.push_back("ran"); });
  StartOperation(std::make_shared<ReadLabel>("all"));

  engine.Restart();
  EXPECT_TRUE(weak.expired());
  EXPECT_THAT(events, IsEmpty());

  const auto fresh = LoadLocations("all");
  // A handle from before the restart can still be released. The new runtime has been given no
  // content folder, so the label finds nothing.
  load.Release();
  EXPECT_THAT(engine.Await(fresh.AsTask()), IsEmpty());
}

}  // namespace
}  // namespace Orvalis::assets
