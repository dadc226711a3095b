#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "orvalis/base/async/task.h"
#include "orvalis/base/async/timer.h"
#include "orvalis/base/time/date_time.h"
#include "orvalis/common/hub/component_singleton.h"
#include "orvalis/platform/ui/immediate/gui.h"
#include "orvalis/realname/rules/play_time_purchase_strategy.h"

namespace Orvalis::RealName::Example {

class PanelRows;

/// The views' information panel, as the status button needs it. The example program connects it.
struct InfoPanel {
  std::function<bool()> IsShown;
  std::function<void()> Show;
  std::function<void()> Hide;
};

/// A developer panel over the game: the real-name status and the time left, and controls that fake payments, ages,
/// play time, the module's clock and the server addresses. It draws only in the editor or while the rules'
/// `OpenDebugWindow` is on. Create it through `Inst()`; main thread only.
///
/// What it writes is the module's own state, not a copy: the records it changes are saved, and the clock it sets stays
/// set until the tester lets the real clock run again.
class RealNameDebug final : public HostCommon::Util::Singleton<RealNameDebug> {
 public:
  /// Makes the current record an unverified one for `age` 0 or less, else one born `age` years before the module's
  /// today, and saves the records. Throws `ArgumentOutOfRangeError` for a birth before the year 1.
  static void SetAge(std::int32_t age);

  /// Makes the typed ip:port the login server and asks it for the sdk server. Without a typed address it does
  /// nothing, and an sdk server is replaced only by one that the login server names.
  Task<> SetLoginSvrFetchSdkSvr();

  /// What the status button shows and hides; without one it does nothing.
  void SetInfoPanel(InfoPanel panel) { infoPanel_ = std::move(panel); }

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Styles {
    /// The skin's styles at font size 24, made on the first GUI pass.
    ui::gui::Style textFieldMidLeft24Layout, buttonMidCenter24Layout, toggleMiddleCenter24Layout,
        lableMiddleLeft24Layout;
    ui::gui::Style Separator, Records;
  };

  static bool IsShown();
  void OnGui(ui::gui::Pass& gui);
  void DrawStatus(ui::gui::Pass& gui);
  ui::Rect ControlsArea() const;
  void DrawControls(ui::gui::Pass& gui);
  void DrawClock(ui::gui::Pass& gui, PanelRows& rows);
  void DrawServers(ui::gui::Pass& gui, PanelRows& rows);
  void TryPurchase() const;
  void StartFakeClock();
  void StopFakeClock();
  /// Once a second while the faked clock advances, on the main thread.
  void StepFakeClock();
  void ReadRecords();

  bool isShowDebug = false;
  ui::Rect debugBtnRect, StatusBtnRect, StatusRedBtnRect, RemainTimeRect;
  ui::gui::Style btnGUIStyle;
  std::shared_ptr<ui::gui::Texture> t1, t2;
  std::string payAmountStr, birthDataStr, playTimePurchaseDataStr, SetRealNameAgeStr, SetRealNamePlayTimeStr;
  bool IsSetRealNameAgeToggle = false;
  bool IsSetRealNamePlayTimeToggle = false;
  std::string NowLoginStr, SetSdkStr;
  bool normalRunTime = true;
  bool continueCustomTime = false;
  DateTime lastFreezeDateTime;
  std::int32_t setTimeSpeed = 1;
  Timer timer;
  bool timerRunning_ = false;
  ui::Point debugAreaRect1Vector2{0, 0};
  bool PauseLogic = false;
  std::optional<Styles> styles_;
  std::optional<PlayTimePurchaseStrategy::PlayVerdict> canPlay;

  InfoPanel infoPanel_;
  std::int64_t recordsFrame_ = -1;  // The files are read once a frame.
};

}  // namespace Orvalis::RealName::Example
