/*
 * Opens each listed view in three languages and two screen shapes, takes a snapshot and checks
 * that its texts fit. Six entries make 36 pictures. The views share one record and one canvas, so
 * each round resets the record before opening a view and hides the view afterwards.
 */
#include "orvalis/common/time/time_util.h"
#include "orvalis/platform/localization/terms.h"
#include "orvalis/realname/records/player_birth_name_data.h"
#include "orvalis/realname/views/internal/addition_info_view.h"
#include "orvalis/realname/views/real_name_guide_view.h"
#include "orvalis/realname/views/visitor_confirm_view.h"
#include "tests/realname/views/views_fixture.h"

namespace HostRealName::UI::test {
namespace {

using Orvalis::RealName::PlayerData::DataFrom;
using Orvalis::RealName::PlayerData::PlayerBirthNameData;

using Pictures = RealNameViewsTest;

// Brings handles of different view classes to their common base, so that the functions in the
// table can share one return type.
template <class T>
Handle<HostCommon::UI::BaseUIView> View(const Handle<T>& view) {
  return Handle<HostCommon::UI::BaseUIView>(view.Get());
}

// Every view in each orientation and language: each text stays within its box. The pictures go where
// ORVALIS_SNAPSHOTS says.
TEST_F(Pictures, EveryViewFitsInEachOrientationAndLanguage) {
  Start();
  // Starting the agent opened the form, which would otherwise stand behind the first pictures.
  VerifyRealNameView::HideRealNameView();
  const auto record = PlayerBirthNameData::Data();
  const struct {
    std::string Name;
    std::function<Handle<HostCommon::UI::BaseUIView>()> Open;
  } views[] = {
      {"guide", [] { return View(RealNameGuideView::ShowGuideView()); }},
      {"form", [] { return View(VerifyRealNameView::ShowRealNameView("UI")); }},
      {"form_birthday",
       [] {
         const auto form = VerifyRealNameView::ShowRealNameView("UI");
         form->SetIdentifyType(VerifyRealNameView::IdentifyType::BirthDay);
         return View(form);
       }},
      {"visitor", [] { return View(VisitorConfirmView::ShowWindow()); }},
      {"tips", [] { return View(CommonAdditionTips::ShowTips("您今日的游戏时间已用完，请注意休息。", true)); }},
      {"info",
       [record] {
         record->BirthUnix = Orvalis::Utils::TimeUtil::Unix(DateTime(2012, 1, 1));
         record->DataFrom = DataFrom::OrvalisServer;
         return View(AdditionInfoView::ShowInfo("UI"));
       }},
  };
  world.realName.Rules().IsOpenPlayTimeAddition = true;
  world.realName.Rules().IsAdditionForceQuit = true;
  // The guide normally shows once, but the loops open it six times.
  RealNameGuideView::NeedAlwaysGuide() = true;
  for (const char* language : {"Chinese", "ChineseTraditional", "English"}) {
    terms::SetCurrentLanguage(language);
    for (const auto& [width, height] : {std::pair(1280, 720), {720, 1280}}) {
      SetScreen(width, height);
      for (const auto& view : views) {
        // The info entry writes a minor's birth time, which would change the views of the next
        // round.
        record->BirthUnix = PlayerBirthNameData::DefaultBirthUnix;
        const Handle<HostCommon::UI::BaseUIView> shown = view.Open();
        Frames(2);
        // Gives names such as English.portrait.form_birthday.
        const std::string name =
            std::string(language) + "." + (width > height ? "landscape" : "portrait") + "." + view.Name;
        SCOPED_TRACE(name);
        Orvalis::test::Snapshot(name);
        for (const auto& label : shown->Object().GetComponentsInChildren<ui::Text>()) {
          EXPECT_TRUE(label->Fits()) << label->Object().Path() << ": " << label->GetText();
        }
        // An open view affects others: the form, for one, closes while the visitor confirmation
        // shows.
        shown->HideView();
        Frames();
      }
    }
  }
}

}  // namespace
}  // namespace HostRealName::UI::test
