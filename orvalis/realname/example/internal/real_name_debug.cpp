#include "orvalis/realname/example/internal/real_name_debug.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "orvalis/base/text/format.h"
#include "orvalis/base/text/number.h"
#include "orvalis/common/config/common_config.h"
#include "orvalis/common/config/common_wrapper.h"
#include "orvalis/common/log/log_helper.h"
#include "orvalis/common/storage/data_helper.h"
#include "orvalis/common/time/time_util.h"
#include "orvalis/net/base/address/ip_util.h"
#include "orvalis/net/base/base_api.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/platform/device/screen.h"
#include "orvalis/platform/scene/game_time.h"
#include "orvalis/realname/agent/easy_real_name_agent.h"
#include "orvalis/realname/agent/real_name_ui_util.h"
#include "orvalis/realname/records/play_time_purchase_data.h"
#include "orvalis/realname/records/player_birth_name_data.h"
#include "orvalis/realname/records/real_name_config.h"
#include "orvalis/realname/records/real_name_sundry.h"

namespace Orvalis::RealName::Example {

using Base::BaseApi;
using Config::RealNameConfig;
using PlayerData::PlayerBirthNameData;
using PlayerData::PlayTimePurchaseData;
using Sundry::RealNameSundry;
using ui::Alignment;
using ui::Point;
using ui::Rect;
using ui::gui::Pass;
using ui::gui::Style;
using Utils::TimeUtil;

/// Places the panel's controls left to right in rows, in the scroll area's coordinates.
class PanelRows {
 public:
  static constexpr float kHeight = 80;
  static constexpr float kGap = 6;

  Rect Next(float width, float height = kHeight) {
    const Rect area{x_, y_, width, height};
    x_ += width + kGap;
    rowHeight_ = std::max(rowHeight_, height);
    return area;
  }

  void NewRow() {
    x_ = kGap;
    y_ += rowHeight_ + kGap;
    rowHeight_ = 0;
  }

 private:
  float x_ = kGap;
  float y_ = kGap;
  float rowHeight_ = 0;
};

namespace {

constexpr ui::Color kTeal = ui::Color::FromRgb(0x4E8D7C);
constexpr ui::Color kRed = ui::Color::FromRgb(0xFF0000);
/// Left of the scroll area, on a screen that lies on its side, stand the two square buttons and the time left.
constexpr float kAreaLeft = 310;
constexpr float kMargin = 10;

/// Fields take any text; what is not a number counts as 0.
template <class T>
T NumberIn(const std::string& text) {
  return text::ParseNumber<T>(text).value_or(0);
}

/// The clock as the six fields give it, or nothing for a time that does not exist. A month or day below 2 after the
/// remainder counts as the first, so that a cleared field or a 13th month still gives a date.
std::optional<DateTime> TypedTime(const std::array<int, 6>& typed) {
  const int month = typed[1] % 13 < 2 ? 1 : typed[1] % 13;
  const int day = typed[2] % 32 < 2 ? 1 : typed[2] % 32;
  return DateTime::TryCreate(typed[0], month, day, typed[3] % 24, typed[4] % 60, typed[5] % 60);
}

Style At24(Style style, Alignment alignment) {
  style.FontSize = 24;
  style.TextAlignment = alignment;
  return style;
}

/// Widths for the controls that fit their texts, so that every control has its place whatever the font.
constexpr float kPendingWidth = 180;
constexpr float kClearLastTimeWidth = 300;
constexpr float kCloseWidth = 200;
constexpr float kPauseWidth = 200;

Task<> SetLoginSvrThenFetchSdkSvr(std::string address) {
  const Utils::IPPort login = Utils::IPUtil::ParseToIP_Port(address);
  if (!login.IsFound() || login.IP.value_or("").empty()) co_return;
  BaseApi& api = BaseApi::Instance();
  api.SetSvrData(BaseApi::ServerType::login, login);
  const Utils::IPPort sdk = co_await api.GetSvrIpFromLogin(BaseApi::ServerType::sdk);
  // The login server names none when it fails and when the address is the one in use; neither is an sdk server.
  if (sdk.IsFound()) api.SetSvrData(BaseApi::ServerType::sdk, sdk);
}

std::string ReadIfThere(const std::filesystem::path& file) {
  auto& data = Data::DataHelper::Instance();
  return data.Exists(file) ? data.ReadFile(file) : std::string();
}

}  // namespace

void RealNameDebug::SetAge(std::int32_t age) {
  const auto record = PlayerBirthNameData::Data();
  record->BirthUnix =
      age <= 0 ? PlayerBirthNameData::DefaultBirthUnix : TimeUtil::Unix(RealNameSundry::Now().Date().AddYears(-age));
  PlayerBirthNameData::Save();
}

Task<> RealNameDebug::SetLoginSvrFetchSdkSvr() { return SetLoginSvrThenFetchSdkSvr(SetSdkStr); }
bool RealNameDebug::IsShown() { return device::IsEditor() || RealNameConfig::Config()->OpenDebugWindow; }

void RealNameDebug::OnWake() {
  if (!IsShown()) return;
  const float middle = static_cast<float>(screen::Height() / 2);  // NOLINT(bugprone-integer-division): whole pixels
  debugBtnRect = {0, middle + 100, 100, 100};
  StatusBtnRect = {0, middle - 152, 100, 100};
  StatusRedBtnRect = {98, middle - 152, 8, 8};
  RemainTimeRect = {0, middle - 252, 300, 100};
  t1 = std::make_shared<ui::gui::Texture>(kTeal);
  t2 = std::make_shared<ui::gui::Texture>(kRed);
  btnGUIStyle = ui::gui::Skin::Default().Button;
  btnGUIStyle.Background = btnGUIStyle.Active = t1;
  btnGUIStyle.TextColor = ui::kWhite;
  btnGUIStyle.FontSize = 35;
}

void RealNameDebug::OnEnable() {
  ui::gui::Passes() += {Handle(this), &RealNameDebug::OnGui};
  if (continueCustomTime) StartFakeClock();
}

void RealNameDebug::OnDisable() {
  ui::gui::Passes() -= {Handle(this), &RealNameDebug::OnGui};
  StopFakeClock();
}

void RealNameDebug::OnGui(Pass& gui) {
  if (!IsShown() || !t1) return;
  if (!styles_) {
    const ui::gui::Skin& skin = ui::gui::Skin::Default();
    styles_ = Styles{.textFieldMidLeft24Layout = At24(skin.TextField, Alignment::Left),
                     .buttonMidCenter24Layout = At24(skin.Button, Alignment::Center),
                     .toggleMiddleCenter24Layout = At24(skin.Toggle, Alignment::Center),
                     .lableMiddleLeft24Layout = At24(skin.Label, Alignment::Left),
                     .Separator = At24(skin.Label, Alignment::Center),
                     .Records = At24(skin.TextArea, Alignment::TopLeft)};
    styles_->Separator.Padding = {};
  }
  DrawStatus(gui);
  if (isShowDebug) DrawControls(gui);
}

void RealNameDebug::DrawStatus(Pass& gui) {
  btnGUIStyle.Background = btnGUIStyle.Active = EasyRealNameAgent::IsInit() ? t1 : t2;
  if (gui.Button(debugBtnRect, "实名\nDebug", btnGUIStyle)) isShowDebug = !isShowDebug;
  if (gui.Button(StatusBtnRect, "实名\n状态", btnGUIStyle) && infoPanel_.IsShown) {
    const auto& change = infoPanel_.IsShown() ? infoPanel_.Hide : infoPanel_.Show;
    if (change) change();
  }
  if (!PlayerBirthNameData::IsVerified()) gui.DrawTexture(StatusRedBtnRect, *t2);

  const auto rules = RealNameConfig::Config();
  if (!rules->IsOpenRealNameTotalFunction || !rules->IsOpenPlayTimeAddition || !rules->IsShowCountDown ||
      PlayerBirthNameData::IsAdult()) {
    return;
  }
  if (!canPlay || GameTime::Current().FrameCount() % 100 == 0) canPlay = EasyRealNameAgent::CanPlay();
  // Unlimited play has no time to tell.
  if (canPlay->RemainSeconds == PlayTimePurchaseStrategy::PlayVerdict::kNoLimit) return;
  gui.Label(RemainTimeRect, "剩余时间：" + TimeUtil::ToReadableString(TimeSpan::FromSeconds(canPlay->RemainSeconds)),
            styles_->textFieldMidLeft24Layout);
}

Rect RealNameDebug::ControlsArea() const {
  const auto width = static_cast<float>(screen::Width());
  const auto height = static_cast<float>(screen::Height());
  if (width >= height) return {kAreaLeft, kMargin, width - kAreaLeft - kMargin, height - 2 * kMargin};
  // Upright, the screen is too narrow beside the buttons: the controls take its width below them.
  const float top = debugBtnRect.Y + debugBtnRect.Height + kMargin;
  return {kMargin, top, width - 2 * kMargin, std::max(0.f, height - top - kMargin)};
}

void RealNameDebug::DrawControls(Pass& gui) {
  const Styles& style = *styles_;
  const Rect area = ControlsArea();
  gui.Label(area, {}, ui::gui::Skin::Default().Box);
  debugAreaRect1Vector2 = gui.BeginScrollView(area, debugAreaRect1Vector2);
  PanelRows rows;

  payAmountStr = gui.TextField(rows.Next(200), payAmountStr, style.textFieldMidLeft24Layout);
  if (gui.Button(rows.Next(300), "尝试消费（默认消费成功）", style.buttonMidCenter24Layout)) TryPurchase();
  IsSetRealNameAgeToggle =
      gui.Toggle(rows.Next(200), IsSetRealNameAgeToggle, "设置年龄", style.toggleMiddleCenter24Layout);
  if (!IsSetRealNameAgeToggle) SetRealNameAgeStr = std::to_string(PlayerBirthNameData::Age());
  SetRealNameAgeStr = gui.TextField(rows.Next(150), SetRealNameAgeStr, style.textFieldMidLeft24Layout);
  // An age older than the calendar leaves the record as it is.
  if (const auto age = NumberIn<std::int32_t>(SetRealNameAgeStr);
      IsSetRealNameAgeToggle && age < RealNameSundry::Now().Year()) {
    SetAge(age);
  }
  constexpr std::string_view kPending = "是否实名中";
  const bool pending = gui.Toggle(rows.Next(kPendingWidth), PlayerBirthNameData::IsPending(), kPending,
                                  style.toggleMiddleCenter24Layout);
  PlayerBirthNameData::Data()->PendingData.isPending = pending;
  PlayerBirthNameData::Save();
  if (gui.Button(rows.Next(200), "清空实名缓存", style.buttonMidCenter24Layout)) PlayerBirthNameData::Clear();
  if (gui.Button(rows.Next(300), "清空本地检测计次缓存", style.buttonMidCenter24Layout)) {
    RealNameSundry::SetLocalCheckChangedCount(0);
  }
  rows.NewRow();

  IsSetRealNamePlayTimeToggle =
      gui.Toggle(rows.Next(200), IsSetRealNamePlayTimeToggle, "设置游戏时间", style.toggleMiddleCenter24Layout);
  if (!IsSetRealNamePlayTimeToggle) SetRealNamePlayTimeStr = std::to_string(PlayTimePurchaseData::GetDailyPlayTime());
  SetRealNamePlayTimeStr = gui.TextField(rows.Next(300), SetRealNamePlayTimeStr, style.textFieldMidLeft24Layout);
  if (IsSetRealNamePlayTimeToggle) {
    // A day's play fits 32 bits, and so no typed number can carry the session's start out of range.
    PlayTimePurchaseData::SetPlayTime(NumberIn<std::int32_t>(SetRealNamePlayTimeStr), RealNameSundry::Now());
  }
  if (gui.Button(rows.Next(250), "清空时间和支付缓存", style.buttonMidCenter24Layout)) PlayTimePurchaseData::Clear();
  if (gui.Button(rows.Next(250), "清空本地缓存最大年龄", style.buttonMidCenter24Layout))
    PlayerBirthNameData::SetMaxCacheAge(0);
  rows.NewRow();

  DrawClock(gui, rows);
  rows.NewRow();
  DrawServers(gui, rows);
  rows.NewRow();

  ReadRecords();
  for (const std::string* text : {&birthDataStr, &playTimePurchaseDataStr}) {
    const Point size = gui.ContentSize(*text, style.Records);
    gui.TextArea(rows.Next(std::max(size.x, 400.f), size.y), *text, style.Records);
  }
  gui.EndScrollView();
}

void RealNameDebug::DrawClock(Pass& gui, PanelRows& rows) {
  const Styles& style = *styles_;
  const char* title = continueCustomTime ? "设定流动时间：" : normalRunTime ? "当前时间：" : "暂停时间：";
  gui.Label(rows.Next(150, gui.ContentSize(title, style.lableMiddleLeft24Layout).y), title,
            style.lableMiddleLeft24Layout);

  const DateTime now = RealNameSundry::Now();
  const std::array shown{now.Year(), now.Month(), now.Day(), now.Hour(), now.Minute(), now.Second()};
  std::array<int, 6> typed{};
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (i > 0) gui.Label(rows.Next(8), ":", style.Separator);
    typed[i] = NumberIn<int>(
        gui.TextField(rows.Next(i == 0 ? 100 : 50), std::to_string(shown[i]), style.textFieldMidLeft24Layout));
  }
  if (const auto pinned = TypedTime(typed)) RealNameSundry::SetNow(*pinned);

  normalRunTime = gui.Toggle(rows.Next(200), normalRunTime, normalRunTime ? "暂停时间" : "正常流动时间",
                             style.toggleMiddleCenter24Layout);
  if (normalRunTime) {
    RealNameSundry::SetNow(DateTime::Max());
    continueCustomTime = false;
  }
  continueCustomTime = gui.Toggle(rows.Next(200), continueCustomTime, "继续暂停时间", style.toggleMiddleCenter24Layout);
  if (continueCustomTime) {
    normalRunTime = false;
    StartFakeClock();
    gui.Label(rows.Next(80), "流速：", style.lableMiddleLeft24Layout);
    const auto speed = NumberIn<std::int32_t>(
        gui.TextField(rows.Next(30), std::to_string(setTimeSpeed), style.textFieldMidLeft24Layout));
    setTimeSpeed = speed < 2 ? 1 : speed;
  } else {
    StopFakeClock();
  }

  constexpr std::string_view kClearLastTime = "清除检测时间回退缓存";
  if (gui.Button(rows.Next(kClearLastTimeWidth), kClearLastTime, style.buttonMidCenter24Layout)) {
    EasyRealNameAgent::SetLastLocalTime(RealNameSundry::Now());
  }
  constexpr std::string_view kCloseWindow = "关闭实名界面";
  if (gui.Button(rows.Next(kCloseWidth), kCloseWindow, style.buttonMidCenter24Layout)) {
    RealNameUiUtil::HideRealNameWindow();
  }
}

void RealNameDebug::DrawServers(Pass& gui, PanelRows& rows) {
  const Styles& style = *styles_;
  const BaseApi& api = BaseApi::Instance();
  NowLoginStr.clear();
  if (api.LoginSvr()) NowLoginStr = text::Format("当前连接登陆服：{0}:{1}\n", api.LoginIP(), api.LoginPort());
  const auto sdk = api.SdkSvr();
  const Sundry::AccountIdentity account = RealNameSundry::AccountId();
  NowLoginStr += text::Format("sdk服：{0}\n账户类型{1}", sdk ? text::Format("{0}:{1}", sdk->IP(), sdk->Port()) : "",
                              std::tuple{account.From, account.Id});
  gui.TextField(rows.Next(200), NowLoginStr, style.textFieldMidLeft24Layout);
  SetSdkStr = gui.TextField(rows.Next(300), SetSdkStr, style.textFieldMidLeft24Layout);
  if (gui.Button(rows.Next(350), "设置登陆服并重新拉取sdk服", style.buttonMidCenter24Layout))
    SetLoginSvrFetchSdkSvr().Forget();

  PauseLogic = EasyRealNameAgent::IsPauseLogic();
  const std::string_view pause = PauseLogic ? "继续实名逻辑" : "暂停实名逻辑";
  if (gui.Button(rows.Next(kPauseWidth), pause, style.buttonMidCenter24Layout)) {
    PauseLogic ? EasyRealNameAgent::ResumeLogic() : EasyRealNameAgent::PauseLogic();
  }
}

void RealNameDebug::TryPurchase() const {
  const auto amount = NumberIn<float>(payAmountStr);
  if (!(amount > 0)) return;
  const auto verdict = EasyRealNameAgent::CanPurchase(amount, true);
  auto& log = Log::LogHelper::Instance();
  log.Log(text::Format("支付结果：{0}", std::tuple{verdict.Allowed, verdict.Message, verdict.Remain}));
  if (!verdict.Allowed) return;
  EasyRealNameAgent::AddPurchase(amount);
  log.Log(text::Format("增加消费 {0}", amount));
}

void RealNameDebug::StartFakeClock() {
  if (std::exchange(timerRunning_, true)) return;
  lastFreezeDateTime = DateTime::Now();
  timer = Timer(
      TimeSpan::FromSeconds(1), Context::Main,
      [self = Handle(this)] {
        if (self) self->StepFakeClock();
      },
      TimeSpan::FromSeconds(1));
}

void RealNameDebug::StopFakeClock() {
  if (!std::exchange(timerRunning_, false)) return;
  timer.Cancel();
}

void RealNameDebug::StepFakeClock() {
  const DateTime now = DateTime::Now();
  const std::int64_t seconds = (now - lastFreezeDateTime).Seconds();
  RealNameSundry::SetNow(RealNameSundry::Now().AddSeconds(std::max<std::int64_t>(1, seconds * setTimeSpeed)));
  lastFreezeDateTime = now;
}

void RealNameDebug::ReadRecords() {
  const std::int64_t frame = GameTime::Current().FrameCount();
  if (std::exchange(recordsFrame_, frame) == frame) return;
  const auto device = Common::CommonWrapper::Wrapper();
  const auto config = Common::CommonConfig::Config();
  birthDataStr = "实名数据：\n" + ReadIfThere(PlayerBirthNameData::SaveFolder() / PlayerBirthNameData::kFileName) +
                 "\n设备码：" + device->ChannelName_DeviceId() + "\n渠道名：" + config->ChannelName() + "\n游戏名：" +
                 config->GameName() + "\n版本号：" + config->GameVersion();
  playTimePurchaseDataStr =
      "游戏时间和购买数据：\n" + ReadIfThere(PlayTimePurchaseData::SaveFolder() / PlayTimePurchaseData::kFileName);
}

}  // namespace Orvalis::RealName::Example
