#include <memory>
#include <utility>

#include "orvalis/base/time/date_time.h"
#include "orvalis/common/time/time_util.h"
#include "orvalis/platform/device/screen.h"
#include "orvalis/platform/localization/terms.h"
#include "orvalis/platform/scene/engine.h"
#include "orvalis/platform/ui/layout/rectangle.h"
#include "orvalis/realname/agent/easy_real_name_agent.h"
#include "orvalis/realname/host/host_real_name.h"
#include "orvalis/realname/records/player_birth_name_data.h"
#include "orvalis/realname/records/real_name_sundry.h"
#include "sample/host.h"
#include "sample/tour/chapters.h"

namespace Orvalis::sample {
namespace {

using RealName::EasyRealNameAgent;
using RealName::PlayerData::PlayerBirthNameData;
using RealName::Sundry::RealNameSundry;

constexpr const char* kGuide = "RealNameCanvas/RealNameGuideView";
constexpr const char* kGuideConfirm = "RealNameCanvas/RealNameGuideView/panel/info/btn_group/btn_confirm";
constexpr const char* kForm = "RealNameCanvas/VerifyRealNameView/panel/content/";
constexpr const char* kDialogWindow = "RealNameCanvas/UIWindowDialog";
constexpr const char* kDialog = "RealNameCanvas/UIWindowDialog/DialogContent/";
constexpr const char* kTip = "RealNameCanvas/CommonAdditionTips/panel/tip/";

std::string In(const char* view, std::string_view path) { return view + std::string(path); }

/// The next Friday at `hour`:`minute`, today if it is one.
DateTime ComingFriday(int hour, int minute) {
  DateTime day = DateTime::Now().Date();
  while (day.Weekday() != DayOfWeek::Friday) day = day.AddDays(1);
  return day.AddHours(hour).AddMinutes(minute);
}

/// Sets the module's clock as a tester does with the debug panel, and forgets the last tick's time, so that a clock
/// set back is no warning. The module keeps the time of its last tick from one start to the next.
void PinClock(DateTime time) {
  RealNameSundry::SetNow(time);
  EasyRealNameAgent::SetLastLocalTime(time);
}

/// On a clock that a run set years ahead the device saw the minor grown up, and it keeps the largest age it saw; a
/// tester clears that on the debug panel.
void ForgetAgeSeenAhead() {
  if (PlayerBirthNameData::MaxCacheAge() > PlayerBirthNameData::RealAge()) PlayerBirthNameData::SetMaxCacheAge(0);
}

bool FitsOnScreen(const std::string& path) {
  const Handle<SceneObject> node = Engine::Current().Find(path);
  if (!node) return false;
  ui::UpdateLayout();
  const ui::Rect card = node->GetComponent<ui::Rectangle>()->ScreenBounds();
  return card.X >= 0 && card.Y >= 0 && card.X + card.Width <= static_cast<float>(screen::Width()) &&
         card.Y + card.Height <= static_cast<float>(screen::Height());
}

/// Whether the text holds what the player reads for `chinese`: the module's Chinese texts, its Traditional ones on a
/// Traditional Chinese device, or on any other device its English ones.
bool Says(const std::string& text, std::string_view chinese, std::string_view traditional, std::string_view english) {
  const std::string language = terms::CurrentLanguage();
  const std::string_view words =
      language == "ChineseTraditional" ? traditional : (language.starts_with("Chinese") ? chinese : english);
  return text.find(words) != std::string::npos;
}

bool SpeaksOfTheLimit(Tour& tour) { return Says(tour.Read(In(kTip, "desc/Text")), "充值", "儲值", "spend"); }

bool SeesLimitTip(Tour& tour) { return tour.Sees(In(kTip, "desc/Text")) && SpeaksOfTheLimit(tour); }

}  // namespace

void AllowRealNameStart(Tour& tour) {
  tour.Allow(kGuide);
  tour.Allow(kDialogWindow);
}

void ResumeRealNameClock() {
  // Once: the host starts the module again when it comes back into focus before the module has started.
  RealName::HostRealName::BeforeRealNameAgentInit() += [resumed = std::make_shared<bool>(false)] {
    if (std::exchange(*resumed, true)) return;
    const DateTime last = EasyRealNameAgent::LastLocalTime();
    if (last != Utils::TimeUtil::ToDateTime(0)) RealNameSundry::SetNow(last);
  };
}

void TourRealName(Tour& tour) {
  const DateTime evening = ComingFriday(20, 50);
  tour.Step("Meet the real-name guide", [&] {
    tour.WaitUntil([] { return EasyRealNameAgent::IsInit(); }, "the real-name module has started");
    if (PlayerBirthNameData::IsVerified()) {
      // A minor verified in an earlier run is told at the start how long the evening has left, on the clock where the
      // last run left it, or that it is over, if that run ended at nine. On a clock that a run set years ahead the
      // minor has grown up and is told nothing.
      const auto verdict = EasyRealNameAgent::CanPlay(RealNameSundry::Now());
      if (!verdict.Allowed || verdict.RemainSeconds != RealName::PlayTimePurchaseStrategy::PlayVerdict::kNoLimit) {
        const std::string button = In(kDialog, verdict.Allowed ? "Btns/AgreeBtn" : "Btns/DisAgreeBtn");
        tour.WaitFor(button);
        tour.Expect(!verdict.Allowed || !tour.Sees(In(kDialog, "Btns/DisAgreeBtn")),
                    "the dialog only tells the time left");
        tour.Click(button);
      }
      PinClock(evening);
      ForgetAgeSeenAhead();
      return;
    }
    PinClock(evening);
    tour.WaitFor(kGuideConfirm);
    tour.Click(kGuideConfirm);
    tour.WaitFor(In(kForm, "name/InputField"));
  });
  if (!PlayerBirthNameData::IsVerified()) {
    tour.Step("Verify a minor", [&] {
      tour.Fill(In(kForm, "name/InputField"), "林小雨");
      tour.Fill(In(kForm, "id/InputField"), kChildIdNumber);
      tour.Click(In(kForm, "btn_group/btn_confirm"));
      tour.WaitFor(In(kDialog, "Btns/DisAgreeBtn"));
      tour.Expect(Says(tour.Read(In(kDialog, "Content")), "未成年", "未成年", "Minors"), "a minor is warned");
    });
    tour.Step("Learn the time left", [&] {
      tour.Click(In(kDialog, "Btns/DisAgreeBtn"));
      tour.WaitUntil([] { return PlayerBirthNameData::IsVerified(); }, "the minor is verified");
      tour.WaitFor(In(kDialog, "Btns/AgreeBtn"));
      tour.Expect(Says(tour.Read(In(kDialog, "Content")), "10分钟", "10分鐘", "10 min"), "ten minutes are left");
    });
  }
  tour.Step("Buy lanterns up to the month's limit", [&] {
    if (tour.Sees(In(kDialog, "Btns/AgreeBtn"))) tour.Click(In(kDialog, "Btns/AgreeBtn"));
    tour.Expect(!PlayerBirthNameData::IsAdult(), "the player is a minor");
    // A minor of this age spends at most 200 a month, 50 at a time.
    for (int bought = 0; bought < 7 && !SeesLimitTip(tour); ++bought) {
      // A tip of another kind, such as the clock check of a device whose clock was set back, is closed as a player
      // would.
      if (tour.Sees(In(kTip, "desc/Text"))) tour.Click(In(kTip, "btn_group/btn_confirm"));
      tour.Click("Notices/Panel/Buy");
    }
    tour.WaitFor(In(kTip, "desc/Text"));
    tour.Expect(SpeaksOfTheLimit(tour), "the tip speaks of the limit");
  });
  tour.Step("Turn the device with the tip open", [&] {
    tour.Rotate();
    tour.Expect(FitsOnScreen("RealNameCanvas/CommonAdditionTips/panel"), "the tip fits the turned screen");
  });
  tour.Step("Turn it back and close the tip", [&] {
    tour.Rotate();
    tour.Expect(FitsOnScreen("RealNameCanvas/CommonAdditionTips/panel"), "the tip fits again");
    tour.Click(In(kTip, "btn_group/btn_confirm"));
    tour.Expect(!tour.Sees(In(kTip, "desc/Text")), "the tip has closed");
  });
  tour.Step("Play until nine", [&] {
    // The module looks at its clock every five seconds of the device's, which need not pass in earnest. Each minute
    // played has a tick of its own, so that the session grows by it.
    for (int minute = 1; minute <= tour.PlayMinutes(); ++minute) {
      RealNameSundry::SetNow(evening.AddMinutes(minute));
      tour.Skip(TimeSpan::FromSeconds(6));
    }
    PinClock(evening.AddMinutes(10));
    tour.Skip(TimeSpan::FromSeconds(6));
    tour.WaitFor(In(kTip, "desc/Text"));
    tour.Expect(Says(tour.Read(In(kTip, "desc/Text")), "21时", "21時", "21:00"), "the tip names the evening hours");
  });
  tour.Step("Close the tip and find the evening open again", [&] {
    // Back to the evening first, so that the player may go on, and a tick that comes with the click, on a slow
    // machine, finds the evening open and brings no tip back.
    PinClock(evening.AddMinutes(5));
    tour.Click(In(kTip, "btn_group/btn_confirm"));
    tour.Expect(!tour.Sees(In(kTip, "desc/Text")), "the tip has closed");
  });
}

}  // namespace Orvalis::sample
