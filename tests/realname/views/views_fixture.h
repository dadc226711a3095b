/*
 * Provides the base of the view tests: a sandboxed world, a simulated player and helpers that look
 * up nodes on the real-name canvas. Boot connects the agent's requests to the views and the common
 * message, dialog and loading hooks to the view kit, so a request made anywhere in the module ends
 * as nodes that the player can click. It runs for each new fixture and again after a restart.
 * Tests that need the agent call Start themselves, since some check what happens without it.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "orvalis/platform/assets/resources.h"
#include "orvalis/platform/device/screen.h"
#include "orvalis/platform/scene/template.h"
#include "orvalis/realname/agent/easy_real_name_agent.h"
#include "orvalis/realname/agent/real_name_ui_util.h"
#include "orvalis/realname/host_common/internal/host_simple_localization.h"
#include "orvalis/realname/register.h"
#include "orvalis/realname/views/internal/common_addition_tips.h"
#include "orvalis/realname/views/internal/host_real_name_ui_util.h"
#include "orvalis/realname/views/verify_real_name_view.h"
#include "orvalis/view_kit/realname_kit.h"
#include "sandbox/player/player.h"
#include "tests/realname/agent/agent_fixture.h"
#include "tests/support/snapshot.h"

namespace HostRealName::UI::test {

using namespace Orvalis;
using Orvalis::test::AgentWorld;

/// The real-name views on their canvas, against the sandbox's SDK server, with the common hook table shown by the
/// module's view kit and the agent's window hooks opening the views, as the example program has them. A player uses
/// them; what the hooks were asked to show is also recorded in `world.ui`.
class RealNameViewsTest : public testing::Test {
 protected:
  RealNameViewsTest() { Boot(); }

  // A restarted world needs its hooks, terms and canvas set up again. The agent is left stopped
  // until Start is called.
  void Restart() {
    world.Restart();
    Boot();
  }

  Engine& Scene() { return *world.realName.hub; }
  Handle<SceneObject> Canvas() { return HostRealNameUiUtil::GetRealNameCanvas(); }
  /// A node below the canvas, such as "VerifyRealNameView/panel/content/btn_group/btn_confirm".
  Handle<SceneObject> At(std::string_view path) { return Canvas()->Find(path); }
  // True for a node that exists and is active along with its ancestors. At alone also finds views
  // that were hidden but kept.
  bool Shows(std::string_view path) {
    const Handle<SceneObject> node = At(path);
    return node && node->IsActiveInTree();
  }

  void Frames(int count = 1) { world.realName.hub.Frames(count); }
  void Advance(TimeSpan span) { world.realName.hub.Advance(span); }

  /// Starts the agent and waits for its start-up.
  void Start() {
    world.Start();
    Frames();
  }

  void SetScreen(int width, int height) {
    // The orientation follows from the sizes, and a square counts as portrait. The safe area is
    // the whole screen, so a test that needs a band left free has to set the device itself.
    world.realName.hub.Device().SetScreen(
        {width,
         height,
         width > height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait,
         {0, 0, width, height}});
  }

  /// The last dialog that the kit shows on the canvas.
  Handle<SceneObject> LastDialog() {
    // Keeps overwriting the result, so of several open dialogs the last among the canvas's
    // children wins. Hidden ones are skipped, and with none open the handle is empty, which tests
    // use to wait for a dialog or to see that it closed.
    Handle<SceneObject> last;
    for (const auto& child : Canvas()->Children()) {
      if (child->Name() == "UIWindowDialog" && child->IsActiveInTree()) last = Handle<SceneObject>(child.get());
    }
    return last;
  }

  // Looks for the text within single lines, so a text broken over two lines is not found.
  bool LogHolds(std::string_view secret) {
    for (const std::string& line : world.realName.hub.Console().Lines()) {
      if (line.find(secret) != std::string::npos) return true;
    }
    return false;
  }

  // The world is declared before the player because members are built in this order and destroyed
  // in reverse: the player's callback runs frames in the world. Both exist by the time the
  // constructor's body calls Boot.
  AgentWorld world;
  sandbox::Player player{[this] { Frames(); }};

 private:
  // Registration comes first, before anything asks for the canvas or a view. The closing frame
  // lets the new objects settle before a test looks at them.
  void Boot() {
    RegisterRealName();
    ShowHooksWithTheKit();
    ImportTheTermFile();
    const Handle<SceneObject> canvas = Canvas();
    RealName::EasyRealNameAgent::SetShowLoadingTransformParent(canvas);
    using RealName::RealNameUiUtil;
    // Each of these hooks opens or closes a view directly. The two refusals share one view and
    // differ in the flag, true for play and false for purchases.
    RealNameUiUtil::ShowRealNameWindowEvent() += [](std::string from) { VerifyRealNameView::ShowRealNameView(from); };
    RealNameUiUtil::HideRealNameWindowEvent() += [] { VerifyRealNameView::HideRealNameView(); };
    RealNameUiUtil::ShowPlayAdditionWindowEvent() += [](std::string msg) { CommonAdditionTips::ShowTips(msg, true); };
    RealNameUiUtil::ShowPurchaseAdditionWindowEvent() +=
        [](std::string msg) { CommonAdditionTips::ShowTips(msg, false); };
    Frames();
  }

  /// As the example program does, so that a view in English shows the English texts of the module's terms.
  static void ImportTheTermFile() {
    using HostCommon::Wrapper::HostSimpleLocalization;
    const auto store = std::make_shared<HostSimpleLocalization>();
    // Replace makes the imported file take the place of terms that the store already has.
    store->Import_CSV(assets::LoadResource<assets::TextAsset>(HostSimpleLocalization::kTermFile)->Text(),
                      Localize::LocalizationUpdateMode::Replace);
    Localize::Localization::Instance().Inject(store);
  }

  static Handle<SceneObject> Parent(const std::any& owner) {
    // The pointer form of any_cast gives null when the owner is empty or of another type, where
    // the reference form would throw. Such owners fall back to the canvas.
    if (const auto* node = std::any_cast<Handle<SceneObject>>(&owner)) return *node;
    return HostRealNameUiUtil::GetRealNameCanvas();
  }

  static void ShowHooksWithTheKit() {
    using HostCommon::UI::UiUtil;
    using Orvalis::UI::CommonUiUtil;
    const auto kitOption = [](Common::DialogOption option) {
      // Converts between two separate enums by number, so their values must stay in step. An
      // option renumbered in one of them would silently select another in the other.
      return static_cast<view_kit::DialogOption>(static_cast<std::int32_t>(option));
    };
    CommonUiUtil::ShowMsgAction() += [](std::any owner, std::string msg, float seconds) {
      HostCommon::UI::UITempMsg::ShowTmpMsg(Parent(owner), msg, seconds);
    };
    CommonUiUtil::ShowDialogAction() +=
        [kitOption](std::any owner, std::string title, std::string content, std::function<void()> agree,
                    std::function<void()> disagree, Common::DialogOption option) {
          UiUtil::ShowDialogWindow(Parent(owner), title, content, agree, disagree, kitOption(option));
        };
    CommonUiUtil::ShowNewDialogAction() +=
        [kitOption](std::any owner, std::string title, std::string content, Common::DialogButton agree,
                    Common::DialogButton disagree, Common::DialogOption option) {
          // The kit has its own button type, so text and action are carried over one by one.
          UiUtil::ShowDialogWindow(Parent(owner), title, content, view_kit::DialogButton{agree.Text, agree.Action},
                                   view_kit::DialogButton{disagree.Text, disagree.Action}, kitOption(option));
        };
    // The third argument, a text, is dropped: the kit's loading window is given a parent and a
    // duration.
    CommonUiUtil::ShowLoadingAction() +=
        [](std::any owner, float seconds, std::string) { UiUtil::ShowLoadingWindow(Parent(owner), seconds); };
    CommonUiUtil::HideLoadingAction() += [](std::any owner) { UiUtil::HideLoadingWindow(Parent(owner)); };
  }
};

}  // namespace HostRealName::UI::test
