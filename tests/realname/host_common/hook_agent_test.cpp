/*
 * Raises the static hooks of CommonUiUtil and checks what the HostCommonUiAgent behind them does
 * to a canvas, the queued focus actions, the device and the scene. The fixture registers the real
 * name module, gives LogHelper a fresh log and fetches the agent before it shows the canvas. A
 * test then raises a hook, runs a frame and looks up the resulting windows by name. Callbacks
 * append to `done`, which shows both their order and how often they ran. Failures surface in two
 * places: owner errors in LogHelper, throwing actions and failed scenes in the engine's console.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "orvalis/common/agents/concrete_log.h"
#include "orvalis/common/log/log_helper.h"
#include "orvalis/platform/assets/content/content.h"
#include "orvalis/realname/host_common/internal/host_common_ui_agent.h"
#include "orvalis/realname/register.h"
#include "tests/platform/ui/ui_test.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_content.h"

namespace HostCommon::UI {
namespace {

using namespace std::chrono_literals;
using Hooks = Orvalis::UI::CommonUiUtil;
using Orvalis::Handle;
using Orvalis::SceneObject;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr auto kAgree = "DialogContent/Btns/AgreeBtn";
constexpr auto kDisagree = "DialogContent/Btns/DisAgreeBtn";

class HookAgent : public Orvalis::ui::UiTest {
 protected:
  HookAgent() {
    Orvalis::RegisterRealName();
    Orvalis::Log::LogHelper::Instance().Init(std::make_shared<Wrapper::ConcreteLog>());
    agent = HostCommonUiAgent::Inst();
    Show(R"({"name": "Game", "style": "fill", "Image": {"color": "#7FA58C"}})");
  }

  // The callback holds the fixture's address but its own copy of the text, so it must not run
  // after the test has ended.
  std::function<void()> Note(std::string text) {
    return [this, text] { done.push_back(text); };
  }

  /// The children of the canvas of that name.
  std::vector<Handle<SceneObject>> Windows(std::string_view name) const {
    // Direct children with exactly this name are collected. Handles are returned because they turn
    // false once their object is destroyed, which a raw pointer could not tell.
    std::vector<Handle<SceneObject>> found;
    for (const auto& child : canvas->Children()) {
      if (child->Name() == name) found.emplace_back(child.get());
    }
    return found;
  }

  Handle<HostCommonUiAgent> agent;
  std::vector<std::string> done;
};

TEST_F(HookAgent, ShowsTheKitsWindowsUnderTheOwnerThatTheRaiserNames) {
  Hooks::ShowDialogWindow(canvas, "提示", "要继续吗？", Note("yes"), Note("no"), Hooks::DialogOption::OnlyAgreeBtn);
  engine.Frame();
  ASSERT_THAT(Windows("UIWindowDialog"), testing::SizeIs(1));
  const auto dialog = Windows("UIWindowDialog")[0];
  EXPECT_EQ(player.Read(dialog->Find("DialogContent/Content")), "要继续吗？");
  // With OnlyAgreeBtn the other button must be out of the player's sight.
  EXPECT_FALSE(player.Sees(dialog->Find(kDisagree)));
  player.Click(dialog->Find(kAgree));
  EXPECT_FALSE(dialog);

  // The empty second label still leaves a button that can be clicked. After both dialogs `done`
  // holds "yes" and "cancel", so neither "no" nor "ok" ran.
  Hooks::ShowNewDialogWindow(canvas, "", "内容", {"好的", Note("ok")}, {"", Note("cancel")});
  engine.Frame();
  const auto big = Windows("UIWindowDialog").at(0);
  EXPECT_EQ(player.Read(big->Find(std::string(kAgree) + "/Text")), "好的");
  player.Click(big->Find(kDisagree));
  EXPECT_THAT(done, ElementsAre("yes", "cancel"));

  Hooks::ShowMsg(canvas, "已保存", 2);
  engine.Frame();
  ASSERT_THAT(Windows("UITempMsg"), testing::SizeIs(1));
  EXPECT_EQ(player.Read(Windows("UITempMsg")[0]->Find("temp_message")), "已保存");
  // Three seconds outlast the two that the message was given.
  engine.Advance(3s);
  EXPECT_THAT(Windows("UITempMsg"), IsEmpty());

  Hooks::ShowLoadingWindow(canvas, 30);
  // A second raise must not stack a second window, and the single hide below must be enough to
  // remove it.
  Hooks::ShowLoadingWindow(canvas, 30);
  engine.Frame();
  EXPECT_THAT(Windows("UILoading"), testing::SizeIs(1));
  EXPECT_FALSE(player.CanClick("Game"));
  Hooks::HideLoadingWindow(canvas);
  engine.Frame();
  EXPECT_THAT(Windows("UILoading"), IsEmpty());
  EXPECT_THAT(Orvalis::Log::LogHelper::Instance().GetAllLog(), IsEmpty());
}

TEST_F(HookAgent, AnOwnerThatIsNoNodeFailsInTheTableAndTheRaiserGoesOn) {
  // The owners here are a string and a null pointer. Neither raise may throw into the caller; each
  // leaves one log entry, in the order of the raises.
  Hooks::ShowLoadingWindow(std::string("canvas"), 3);
  Hooks::ShowMsg(nullptr, "lost");
  engine.Frame();
  EXPECT_THAT(Windows("UILoading"), IsEmpty());
  EXPECT_THAT(Orvalis::Log::LogHelper::Instance().GetAllLog(),
              ElementsAre(HasSubstr("ShowLoadingWindow Get Err:"), HasSubstr("ShowMsg Get Err:")));
}

TEST_F(HookAgent, LeavesTheTableWhileDisabledAndComesBackOnce) {
  agent->SetEnabled(false);
  Hooks::ShowMsg(canvas, "unseen");
  Hooks::AddFocusCheckAction(Note("unseen"));
  engine.Frame();
  EXPECT_THAT(Windows("UITempMsg"), IsEmpty());

  // Repeated disabling and enabling must not add up: one handler remains, so one message gives one
  // window.
  agent->SetEnabled(false);
  agent->SetEnabled(true);
  agent->SetEnabled(true);
  EXPECT_EQ(HostCommonUiAgent::Inst(), agent);
  Hooks::ShowMsg(canvas, "seen");
  engine.Frame();
  EXPECT_THAT(Windows("UITempMsg"), testing::SizeIs(1));
  EXPECT_EQ(Hooks::ShowMsgAction().Count(), 1u);
  EXPECT_THAT(done, IsEmpty());
}

TEST_F(HookAgent, RunsQueuedActionsOnceAtTheNextGainOfFocus) {
  Hooks::AddFocusCheckAction(Note("first"));
  // The error of this action goes to the console and must not keep the next action from running.
  Hooks::AddFocusCheckAction([] { throw Orvalis::Error("broken"); });
  Hooks::AddFocusCheckAction([this] {
    done.push_back("second");
    // An action queued while the queue runs waits for the next gain of focus, so "later" is
    // missing from the first check.
    Hooks::AddFocusCheckAction(Note("later"));
  });
  engine->SetFocused(false);
  EXPECT_THAT(done, IsEmpty());
  engine->SetFocused(true);
  EXPECT_THAT(done, ElementsAre("first", "second"));
  EXPECT_THAT(engine.Console().Errors(), ElementsAre(HasSubstr("broken")));
  engine.Console().Clear();

  engine->SetFocused(false);
  engine->SetFocused(true);
  // The second round shows that "later" does not run again.
  engine->SetFocused(false);
  engine->SetFocused(true);
  EXPECT_THAT(done, ElementsAre("first", "second", "later"));
}

TEST_F(HookAgent, OpensUrlsAndScenesAndQuitsOutsideTheEditor) {
  const Orvalis::test::TempFolder folder;
  Orvalis::assets::SetContentFolder(Orvalis::test::PackFiles(
      folder / "app",
      {{"Scenes/Limit.template.json", R"({"children": [{"name": "Notice"}]})"},
       {"content.json", R"({"rules": [{"path": "Scenes/Limit.template.json", "address": "Limit"}]})"}}));

  Hooks::OpenUlr("https://support.orvalis.test/realname");
  EXPECT_THAT(engine.Device().OpenedUrls(), ElementsAre("https://support.orvalis.test/realname"));

  Hooks::OnOpenScene("Nowhere");
  // The failed opening of "Nowhere" must not block this one. The load is awaited by condition, not
  // by a fixed number of frames.
  Hooks::OnOpenScene("Limit");
  engine.RunUntil([&] { return engine->SceneName() == "Limit"; });
  EXPECT_TRUE(engine->Find("Notice"));
  // The canvas goes with the old scene, while the agent outlives the change.
  EXPECT_FALSE(canvas);
  EXPECT_TRUE(agent);
  EXPECT_THAT(engine.Console().Errors(), ElementsAre(HasSubstr("The scene Nowhere cannot be opened")));
  engine.Console().Clear();

  // In the editor a quit leaves only a log line; the same call outside it requests the quit.
  engine.Device().Edit([](auto& facts) { facts.Mode.IsEditor = true; });
  Hooks::OnApplicationQuit();
  EXPECT_FALSE(engine->IsQuitRequested());
  EXPECT_THAT(engine.Console().Infos(), testing::Contains("quit game"));
  engine.Device().Edit([](auto& facts) { facts.Mode.IsEditor = false; });
  Hooks::OnApplicationQuit();
  EXPECT_TRUE(engine->IsQuitRequested());
}

}  // namespace
}  // namespace HostCommon::UI
