/*
 * Works the debug panel as a tester would, with pointer, wheel, text and key events at fixed
 * places on a 1280 x 720 screen, and checks the records, clock and servers behind it. Input is
 * followed by a frame, in which the panel takes it and writes its values. Tap, TapInArea and Edit
 * build on one another, and scroll holds the test's own copy of the area's offset, so the area
 * must be moved through TapInArea alone. A test also fails if an error was logged by its end.
 */
#include "orvalis/realname/example/internal/real_name_debug.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "orvalis/base/io/file.h"
#include "orvalis/common/time/time_util.h"
#include "orvalis/net/base/base_api.h"
#include "orvalis/platform/ui/host/input.h"
#include "orvalis/realname/records/play_time_purchase_data.h"
#include "orvalis/realname/records/real_name_sundry.h"
#include "tests/realname/agent/agent_fixture.h"
#include "tests/support/snapshot.h"

namespace Orvalis::test {
namespace {

using namespace testing;
using Base::BaseApi;
using RealName::EasyRealNameAgent;
using RealName::Example::RealNameDebug;
using RealName::PlayerData::PlayerBirthNameData;
using RealName::PlayerData::PlayTimePurchaseData;
using RealName::Sundry::RealNameSundry;
using ui::Key;
using ui::Point;

// Where the panel puts things on a screen of 1280 x 720: the square buttons and the time left at the left, and right of
// them the scroll area, 960 wide, whose rows of controls 80 high begin 6 pixels inside it.
constexpr Point kDebugButton{50, 510};
constexpr Point kStatusButton{50, 258};
constexpr Point kAreaOrigin{310, 10};
constexpr float kAreaWidth = 960;
// Row centres: 6 + 80 / 2 = 46 for the first, then 86 further for each next one, which is a row's
// height plus a gap of 6.
constexpr float kRow[] = {46, 132, 218, 304};

// The centres of the controls in the area's own coordinates.
constexpr Point kPayAmount{106, kRow[0]};
constexpr Point kPurchase{362, kRow[0]};
constexpr Point kAgeToggle{618, kRow[0]};
constexpr Point kAge{799, kRow[0]};
constexpr Point kPendingToggle{970, kRow[0]};
constexpr Point kClearRecords{1166, kRow[0]};
constexpr Point kClearChangeCount{1422, kRow[0]};
constexpr Point kPlayTimeToggle{106, kRow[1]};
constexpr Point kPlayTime{362, kRow[1]};
constexpr Point kClearPlayTime{643, kRow[1]};
constexpr Point kClearMaxAge{899, kRow[1]};
constexpr Point kClockFields[] = {{212, kRow[2]}, {307, kRow[2]}, {377, kRow[2]},
                                  {447, kRow[2]}, {517, kRow[2]}, {587, kRow[2]}};
constexpr Point kRealClockToggle{718, kRow[2]};
constexpr Point kAdvanceToggle{924, kRow[2]};
constexpr Point kSpeed{1131, kRow[2]};
constexpr Point kClearLastTime{1180, kRow[2]};
constexpr Point kCloseWindow{1436, kRow[2]};
constexpr Point kSdkAddress{362, kRow[3]};
constexpr Point kFetchSdk{693, kRow[3]};
constexpr Point kPause{974, kRow[3]};

/// The panel on the sandbox's servers, with the rules asking for it, opened by its button.
class DebugPanel : public Test {
 protected:
  // The module itself is not started here; a test that needs it started calls world.Start(). A
  // frame runs before the tap so that the button is there to be hit.
  DebugPanel() {
    world.realName.Rules().OpenDebugWindow = true;
    panel = RealNameDebug::Inst();
    hub.Frame();
    Tap(kDebugButton);
  }

  void TearDown() override { EXPECT_THAT(hub.Console().Errors(), IsEmpty()); }

  void Tap(Point at) {
    ui::SendPointerDown(at);
    hub.Frame();
    ui::SendPointerUp(at);
    hub.Frame();
  }

  /// A control of the scroll area, which is first scrolled by the wheel to show it.
  void TapInArea(Point control) {
    // A control less than 60 pixels from either edge is scrolled towards the middle first. For x =
    // 970 with no scroll yet, 970 > 900, so the target is floor(490 / 40) * 40 = 480, the wheel
    // turns 12 notches and the tap lands at 310 + 970 - 480 = 800. The target is held to 0 to 560:
    // x = 1166 asks for 680 and gets 560.
    if (control.x < scroll + 60 || control.x > scroll + kAreaWidth - 60) {
      // A notch moves the area by 40 pixels.
      const float target = std::clamp(std::floor((control.x - kAreaWidth / 2) / 40) * 40, 0.f, 560.f);
      ui::SendWheel(kAreaOrigin + Point(500, 100), {(target - scroll) / 40, 0});
      hub.Frame();
      scroll = target;
    }
    Tap(kAreaOrigin + control - Point(scroll, 0));
  }

  /// Clicks a field, erases `erase` characters and types each of `texts` in a frame of its own.
  void Edit(Point field, int erase, std::initializer_list<std::string_view> texts = {}) {
    // Typing adds to the end of what the field holds, so erase must cover the old text: with 0, a
    // "1" typed after "3" makes 31. More Backspaces than characters do no harm.
    TapInArea(field);
    for (int i = 0; i < erase; ++i) Press(Key::Backspace);
    for (const std::string_view text : texts) {
      ui::SendText(text);
      hub.Frame();
    }
  }

  void Press(Key key) {
    ui::SendKey(key);
    hub.Frame();
  }

  /// Ends the editing of a field.
  void Done() { Press(Key::Enter); }

  // The result of TryCreate is dereferenced at once, so the date must exist.
  static DateTime At(int year, int month, int day, int hour = 12) {
    return *DateTime::TryCreate(year, month, day, hour);
  }

  /// Stops the module's clock, which the fields then show, and sets it as a tester types it.
  void PinClock(DateTime time) {
    // The tap flips the toggle, so this works only while the real clock is on; a second call would
    // switch back to it.
    TapInArea(kRealClockToggle);
    Edit(kClockFields[0], 4, {std::to_string(time.Year())});
    Edit(kClockFields[1], 2, {std::to_string(time.Month())});
    Edit(kClockFields[2], 2, {std::to_string(time.Day())});
    Edit(kClockFields[3], 2, {std::to_string(time.Hour())});
    Done();
    // Minute and second are not typed, so the clock must stand at a full hour when it is stopped.
    ASSERT_EQ(RealNameSundry::Now(), time);
  }

  AgentWorld world;
  TestHub& hub = world.realName.hub;
  Handle<RealNameDebug> panel;
  float scroll = 0;
};

TEST_F(DebugPanel, TheAmountIsPaidWhenThePurchaseIsAllowed) {
  Edit(kPayAmount, 0, {"50"});
  TapInArea(kPurchase);
  EXPECT_THAT(hub.Console().Infos(), Contains(StartsWith("支付结果：(False, ")));
  EXPECT_EQ(PlayTimePurchaseData::GetMonthPay(), 0) << "a visitor pays nothing";

  RealNameDebug::SetAge(20);
  Edit(kPayAmount, 2, {"abc"});
  TapInArea(kPurchase);
  // Still the one result from the visitor's attempt: "abc" does not get as far as a purchase.
  EXPECT_THAT(hub.Console().Infos(), Contains(StartsWith("支付结果")).Times(1)) << "no amount";

  Edit(kPayAmount, 3, {"12.5"});
  TapInArea(kPurchase);
  TapInArea(kPurchase);
  EXPECT_EQ(PlayTimePurchaseData::GetMonthPay(), 25);
  EXPECT_THAT(hub.Console().Infos(), Contains("增加消费 12.5").Times(2));
  EXPECT_THAT(hub.Console().Infos(), Contains(StartsWith("支付结果：(True, ")).Times(2));
}

TEST_F(DebugPanel, TheAgeFieldSetsTheAgeOnEveryPassWhileItsToggleIsOn) {
  // The birth date is counted back from the module's clock, so pinning the clock gives a fixed
  // one: 2026 - 18 = 2008.
  PinClock(At(2026, 6, 15));
  TapInArea(kAgeToggle);
  Edit(kAge, 2, {"18"});
  Done();
  EXPECT_EQ(PlayerBirthNameData::Data()->BirthUnix, 1213459200) << "2008-06-15 00:00 at UTC+8";

  PlayerBirthNameData::Clear();
  hub.Frame();
  EXPECT_EQ(PlayerBirthNameData::Data()->BirthUnix, 1213459200) << "written again";
  EXPECT_TRUE(PlayerBirthNameData::IsVerified());

  Edit(kAge, 2, {"0"});
  EXPECT_FALSE(PlayerBirthNameData::IsVerified());
  Edit(kAge, 1, {"abc"});
  EXPECT_FALSE(PlayerBirthNameData::IsVerified()) << "no number counts as 0";
  Edit(kAge, 3, {"9999999"});
  EXPECT_FALSE(PlayerBirthNameData::IsVerified()) << "older than the calendar";

  // Leaves an age of 10 in the field, which would verify the player again if the panel still wrote
  // it.
  Edit(kAge, 7, {"10"});
  TapInArea(kAgeToggle);
  PlayerBirthNameData::Data()->BirthUnix = PlayerBirthNameData::DefaultBirthUnix;
  hub.Frames(2);
  EXPECT_FALSE(PlayerBirthNameData::IsVerified()) << "left alone while off";
}

TEST_F(DebugPanel, ThePendingToggleIsWrittenIntoTheSavedRecordOnEveryPass) {
  const auto file = PlayerBirthNameData::SaveFolder() / PlayerBirthNameData::kFileName;
  TapInArea(kPendingToggle);
  EXPECT_TRUE(PlayerBirthNameData::IsPending());
  // With the file gone, its return after one frame shows that the panel saves the record and does
  // not just change it in memory.
  std::filesystem::remove(file);
  hub.Frame();
  EXPECT_THAT(io::ReadTextFile(file), HasSubstr(R"("Item1": true)")) << "saved again";

  // The toggle takes its state from the record: with false written here, the tap below turns it on
  // again. A state kept by the panel would still be on, and the tap would turn it off.
  PlayerBirthNameData::Data()->PendingData = {.isPending = false, .pendingUnix = 5, .lastRequestUnix = 6};
  hub.Frame();
  TapInArea(kPendingToggle);
  EXPECT_TRUE(PlayerBirthNameData::IsPending());
  EXPECT_EQ(PlayerBirthNameData::Data()->PendingData.pendingUnix, 5) << "the other two items are kept";
  EXPECT_EQ(PlayerBirthNameData::Data()->PendingData.lastRequestUnix, 6);
}

TEST_F(DebugPanel, ThePlayTimeFieldSetsTodaysPlayWhileItsToggleIsOn) {
  TapInArea(kPlayTimeToggle);
  Edit(kPlayTime, 1, {"3600"});
  EXPECT_EQ(PlayTimePurchaseData::GetDailyPlayTime(), 3600);
  PlayTimePurchaseData::SetPlayTime(60);
  hub.Frame();
  EXPECT_EQ(PlayTimePurchaseData::GetDailyPlayTime(), 3600) << "written again";
  // The smallest 64-bit number, 20 characters long. Each Backspace of the next Edit has its own
  // frame, so the panel meets every shorter prefix, down to an empty field, before 3600 arrives.
  Edit(kPlayTime, 4, {"-9223372036854775808"});
  Edit(kPlayTime, 20, {"3600"});
  EXPECT_EQ(PlayTimePurchaseData::GetDailyPlayTime(), 3600) << "past a number too large for a day";
  TapInArea(kPlayTimeToggle);
  PlayTimePurchaseData::SetPlayTime(60);
  hub.Frame();
  EXPECT_EQ(PlayTimePurchaseData::GetDailyPlayTime(), 60);
}

TEST_F(DebugPanel, TheClockFieldsMendAMonthOrDayAndIgnoreATimeThatDoesNotExist) {
  PinClock(At(2026, 6, 15));
  // The rows run in order, each starting from the clock the last one left. Months 13 and 0 are
  // both mended to 1. The day field holds 3 when a 1 is added, and the resulting 31 leaves the
  // clock at the 3rd. Hour 25 gives 1, and a 0 added to 2026 changes nothing.
  const struct {
    Point Field;
    int Erase;
    const char* Typed;
    DateTime Clock;
  } cases[] = {
      {kClockFields[1], 1, "13", At(2026, 1, 15)},   {kClockFields[1], 1, "0", At(2026, 1, 15)},
      {kClockFields[1], 1, "6", At(2026, 6, 15)},    {kClockFields[2], 2, "3", At(2026, 6, 3)},
      {kClockFields[2], 0, "1", At(2026, 6, 3)},  // June has no 31st.
      {kClockFields[2], 2, "30", At(2026, 6, 30)},   {kClockFields[3], 2, "25", At(2026, 6, 30, 1)},
      {kClockFields[0], 0, "0", At(2026, 6, 30, 1)},  // No year 20260.
  };
  for (const auto& [field, erase, typed, clock] : cases) {
    SCOPED_TRACE(typed);
    Edit(field, erase, {typed});
    Done();
    EXPECT_EQ(RealNameSundry::Now(), clock);
  }

  TapInArea(kRealClockToggle);
  EXPECT_EQ(RealNameSundry::Now(), DateTime::Now()) << "the real clock again";
}

TEST_F(DebugPanel, TheFakedClockAdvancesOnceASecondByItsSpeed) {
  const DateTime start = At(2026, 6, 15);
  PinClock(start);
  hub.Advance(3s);
  EXPECT_EQ(RealNameSundry::Now(), start) << "paused";

  TapInArea(kAdvanceToggle);
  hub.Advance(1s);
  EXPECT_EQ(RealNameSundry::Now(), start.AddSeconds(1));
  hub.Advance(2s);
  EXPECT_EQ(RealNameSundry::Now(), start.AddSeconds(3));

  Edit(kSpeed, 1, {"5"});
  Done();
  // Read again after the edit, as the clock may tick during the frames the edit takes.
  const DateTime fast = RealNameSundry::Now();
  hub.Advance(1s);
  EXPECT_EQ(RealNameSundry::Now(), fast.AddSeconds(5));

  TapInArea(kAdvanceToggle);
  const DateTime stopped = RealNameSundry::Now();
  hub.Advance(2s);
  EXPECT_EQ(RealNameSundry::Now(), stopped);
}

TEST_F(DebugPanel, EachButtonDoesItsOwnThing) {
  int hidden = 0;
  RealName::RealNameUiUtil::HideRealNameWindowEvent() += [&] { ++hidden; };
  PinClock(At(2026, 6, 15));

  // An age, a count, a payment or a cached age is set before the button that clears it, so a
  // button that did nothing would fail the test.
  RealNameDebug::SetAge(20);
  TapInArea(kClearRecords);
  EXPECT_FALSE(PlayerBirthNameData::IsVerified());
  RealNameSundry::SetLocalCheckChangedCount(2);
  TapInArea(kClearChangeCount);
  EXPECT_EQ(RealNameSundry::LocalCheckChangedCount(), 0);
  TapInArea(kClearLastTime);
  EXPECT_EQ(EasyRealNameAgent::LastLocalTime(), At(2026, 6, 15));
  TapInArea(kCloseWindow);
  EXPECT_EQ(hidden, 1);

  PlayTimePurchaseData::AddPay(30);
  TapInArea(kClearPlayTime);
  EXPECT_EQ(PlayTimePurchaseData::GetMonthPay(), 0);
  PlayerBirthNameData::SetMaxCacheAge(30);
  TapInArea(kClearMaxAge);
  EXPECT_EQ(PlayerBirthNameData::MaxCacheAge(), 0);
  TapInArea(kPause);
  EXPECT_TRUE(EasyRealNameAgent::IsPauseLogic());
  TapInArea(kPause);
  EXPECT_FALSE(EasyRealNameAgent::IsPauseLogic());
}

TEST_F(DebugPanel, TheStatusButtonShowsAndHidesTheInformationPanel) {
  bool shown = false;
  // The panel asks IsShown to choose between Show and Hide, so the shown state stays with the
  // caller.
  panel->SetInfoPanel(
      {.IsShown = [&] { return shown; }, .Show = [&] { shown = true; }, .Hide = [&] { shown = false; }});
  Tap(kStatusButton);
  EXPECT_TRUE(shown);
  Tap(kStatusButton);
  EXPECT_FALSE(shown);

  Tap(kDebugButton);
  PlayerBirthNameData::SetMaxCacheAge(30);
  // A plain Tap is enough, as x = 899 lies within the 960 pixels visible without scrolling.
  Tap(kAreaOrigin + kClearMaxAge);
  EXPECT_EQ(PlayerBirthNameData::MaxCacheAge(), 30) << "the debug button closed the controls";
}

TEST_F(DebugPanel, TheLoginServerNamesTheSdkServerAndAnEmptyAnswerKeepsIt) {
  BaseApi& api = BaseApi::Instance();
  const auto type = [&](std::string_view address) {
    // 30 covers the longest address typed here: "login.orvalis.test:99999" has 24 characters.
    Edit(kSdkAddress, 30, {address});
    Done();
  };
  // No port, no host, and a port above 65535.
  for (const char* unusable : {"login.orvalis.test", ":7030", "login.orvalis.test:99999"}) {
    type(unusable);
    TapInArea(kFetchSdk);
    EXPECT_EQ(api.LoginSvr(), nullptr) << unusable;
  }

  type(sandbox::BaseServers::kLogin.Text());
  TapInArea(kFetchSdk);
  world.servers.RunThroughRetries([&] { return api.SdkSvr() != nullptr; });
  EXPECT_EQ(api.LoginIP(), "login.orvalis.test");
  EXPECT_EQ(api.SdkSvr()->IP(), "sdk.orvalis.test");

  const BaseApi::Agent sdk = api.SdkSvr();
  world.servers.AwaitThroughRetries(panel->SetLoginSvrFetchSdkSvr());
  EXPECT_EQ(api.SdkSvr(), sdk) << "the address in use comes back empty";
}

TEST_F(DebugPanel, TellsAMinorTheTimeLeftButNotWhenPlayIsUnlimited) {
  auto& rules = world.realName.Rules();
  rules.IsOpenPlayTimeAddition = rules.IsShowCountDown = true;
  // Play ends at 21:00 on Mondays; with the sandbox clock at Monday noon, that leaves the nine
  // hours of the picture.
  rules.ChildrenPlayDayLimit = {
      {.fromAge = 0, .toAge = 18, .dayofWeek = DayOfWeek::Monday, .toHour = 21, .enable = true}};
  const auto showsTime = [&] {
    hub.Frames(100);  // The time left is asked for again every hundredth frame.
    // This pixel lies where the time left is drawn, so anything but the backdrop there counts as
    // shown.
    return Snapshot().At(5, 112) != desktop::kBackdrop;
  };
  EXPECT_TRUE(showsTime()) << "a visitor";
  RealNameDebug::SetAge(12);
  EXPECT_TRUE(showsTime()) << "until 21:00";
  Snapshot("nine hours left");
  // Each switch is put back before the next is tried, so a hidden countdown has one cause.
  rules.LimitChildrenPlay = false;
  EXPECT_FALSE(showsTime()) << "unlimited";
  rules.LimitChildrenPlay = true;
  rules.IsShowCountDown = false;
  EXPECT_FALSE(showsTime()) << "switched off";
  rules.IsShowCountDown = true;
  RealNameDebug::SetAge(20);
  EXPECT_FALSE(showsTime()) << "an adult";
}

class DebugPanelPicture : public DebugPanel, public WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(Orientations, DebugPanelPicture, Bool(),
                         [](const TestParamInfo<bool>& info) { return info.param ? "Portrait" : "Landscape"; });

TEST_P(DebugPanelPicture, ShowsItsButtonsAndControls) {
  // Typed before the screen is turned, as the control positions above hold for 1280 x 720.
  Edit(kPayAmount, 0, {"50"});
  if (GetParam()) {
    hub.Device().Resize(720, 1280);
    hub.Frame();
  }
  auto picture = Snapshot("not started");
  EXPECT_EQ(picture.At(5, 470).ToHexRgb(), "FF0000") << "the module has not started";
  EXPECT_EQ(picture.At(102, 212).ToHexRgb(), "FF0000") << "the red dot of an unverified player";

  world.Start();
  RealNameDebug::SetAge(20);
  // Draws the new state before the next picture is taken.
  hub.Frame();
  picture = Snapshot("verified");
  EXPECT_EQ(picture.At(5, 470).ToHexRgb(), "4E8D7C");
  EXPECT_EQ(picture.At(102, 212), desktop::kBackdrop) << "no red dot";
}

}  // namespace
}  // namespace Orvalis::test
