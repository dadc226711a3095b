/*
 * Plays the real-name form and the guide before it as a player would, with clicks and typed text
 * on the sandbox canvas. A test typically sets the rules and what the service knows, starts the
 * agent or opens a view itself, then checks the canvas, the recorded toasts and windows, and
 * PlayerBirthNameData. Starting the agent can bring up the form without a further request, and
 * several tests rely on that. Rules, record and views are shared state, so a change made early in
 * a test still holds in its later steps.
 */
#include "orvalis/common/time/time_util.h"
#include "orvalis/platform/localization/terms.h"
#include "orvalis/realname/records/player_birth_name_data.h"
#include "orvalis/realname/records/real_name_sundry.h"
#include "orvalis/realname/views/internal/addition_info_view.h"
#include "orvalis/realname/views/real_name_guide_view.h"
#include "orvalis/realname/views/visitor_confirm_view.h"
#include "tests/realname/views/views_fixture.h"

namespace HostRealName::UI::test {
namespace {

using namespace testing;
using namespace std::chrono_literals;
using Orvalis::RealName::Config::IdentifyType;
using Orvalis::RealName::PlayerData::PlayerBirthNameData;
using Orvalis::sandbox::RealNameService;
using Orvalis::Utils::TimeUtil;
namespace ids = Orvalis::test::ids;

constexpr const char* kName = "王小明";
constexpr const char* kForm = "VerifyRealNameView/panel/content/";

// Turns a path below the form's content node into one below the canvas. The title bar lies outside
// that node, so the tests spell out its path in full.
std::string InForm(std::string_view path) { return std::string(kForm) + std::string(path); }

using Form = RealNameViewsTest;

// The first launch: the guide, then the form, which keeps a refused number and closes for a minor's, whom the agent
// warns first. Nothing secret reaches the log.
TEST_F(Form, TheGuideLeadsToTheFormWhichRefusesAWrongNumberAndAcceptsAMinor) {
  // The service has to know this person before the form is submitted, or the second number below
  // would have nobody to match.
  world.service.Know(ids::kBorn2010June15,
                     {kName, TimeUtil::Unix(DateTime(2010, 6, 15)), RealNameService::Verdict::Verified});
  auto& rules = world.realName.Rules();
  rules.IsOpenPlayTimeAddition = true;
  // The player is 13 and so falls in this band, ages 8 to 18, with play on Fridays from 20 to 21
  // o'clock. The clock is set to a Friday at 20:15, which leaves the 45 minutes that the last
  // dialog must name.
  rules.ChildrenPlayDayLimit = {{8, 18, DayOfWeek::Friday, 20, 21, true}};
  Orvalis::RealName::Sundry::RealNameSundry::SetNow(DateTime(2024, 3, 15, 20, 15, 0));
  Start();
  ASSERT_TRUE(RealNameGuideView::ShowGuideView());
  Frames();
  EXPECT_THAT(player.Read("RealNameGuideView/panel/info/desc/Text"), HasSubstr("未满8周岁的用户不能充值"));
  player.Click(At("RealNameGuideView/panel/info/btn_group/btn_confirm"));
  // At finds hidden nodes too, so this proves that the confirmed guide has left the canvas, not
  // just that it is inactive.
  EXPECT_FALSE(At("RealNameGuideView"));
  EXPECT_TRUE(RealNameGuideView::ConfirmRealNameGuide());
  ASSERT_TRUE(Shows("VerifyRealNameView"));
  const auto form = HostRealNameUiUtil::GetView<VerifyRealNameView>();
  // The test did not open this form itself: the request came through the agent's window hook, and
  // the form keeps the source it was given.
  EXPECT_EQ(form->CalledFrom(), "logic");
  EXPECT_FALSE(player.Sees(At(InForm("btn_group/btn_guest"))));
  EXPECT_FALSE(player.Sees(At("VerifyRealNameView/panel/title/btn")));

  player.Fill(At(InForm("name/InputField")), kName);
  // The last character is wrong. The weighted sum of the first seventeen digits is 134, which
  // leaves 2 modulo 11, and the check character for 2 is X, not 9.
  player.Fill(At(InForm("id/InputField")), "110105199001010079");
  player.Click(At(InForm("btn_group/btn_confirm")));
  world.servers.RunThroughRetries([&] { return !world.ui.Toasts.empty(); });
  EXPECT_THAT(world.ui.Toasts, Contains(HasSubstr("设置实名失败")));
  EXPECT_TRUE(Shows("VerifyRealNameView"));
  EXPECT_FALSE(PlayerBirthNameData::IsVerified());
  // Only the number is typed again, so the name must have outlived the refusal for this submission
  // to match.
  player.Fill(At(InForm("id/InputField")), ids::kBorn2010June15);
  player.Click(At(InForm("btn_group/btn_confirm")));
  world.realName.hub.RunUntil([&] { return static_cast<bool>(LastDialog()); });
  EXPECT_THAT(player.Read(LastDialog()->Find("DialogContent/Content")), HasSubstr("未成年"));
  // Despite its name, this button lets the submission go on: the record becomes verified after it
  // is pressed.
  player.Click(LastDialog()->Find("DialogContent/Btns/DisAgreeBtn"));
  world.servers.RunThroughRetries([&] { return PlayerBirthNameData::IsVerified() && !Shows("VerifyRealNameView"); });
  EXPECT_FALSE(PlayerBirthNameData::IsAdult());
  // The minor may play now, and is told for how long.
  world.realName.hub.RunUntil([&] { return static_cast<bool>(LastDialog()); });
  EXPECT_THAT(player.Read(LastDialog()->Find("DialogContent/Content")), HasSubstr("剩余时间45分钟"));
  player.Click(LastDialog()->Find("DialogContent/Btns/AgreeBtn"));
  EXPECT_FALSE(LastDialog());
  // The closed form is still in the tree and would be shown again with its old content, so its
  // fields must be emptied.
  EXPECT_EQ(At(InForm("id/InputField"))->GetComponent<ui::InputField>()->GetText(), "");
  // The birth date is searched for in two more shapes, as eight digits and as Unix seconds,
  // because either would reveal it as surely as the number does.
  for (const std::string& secret : {std::string(kName), std::string(ids::kBorn2010June15), std::string("20100615"),
                                    std::to_string(TimeUtil::Unix(DateTime(2010, 6, 15)))}) {
    EXPECT_FALSE(LogHolds(secret)) << secret;
  }
}

// The server cannot decide yet: the form closes after the second ask, and the panel says the check goes on.
TEST_F(Form, APendingVerificationClosesTheFormAndShowsInThePanel) {
  world.service.Know(ids::kBorn1990, {kName, TimeUtil::Unix(DateTime(1990, 1, 1)), RealNameService::Verdict::Pending});
  Start();
  ASSERT_TRUE(Shows("VerifyRealNameView"));
  player.Fill(At(InForm("name/InputField")), kName);
  player.Fill(At(InForm("id/InputField")), ids::kBorn1990);
  player.Click(At(InForm("btn_group/btn_confirm")));
  world.servers.RunThroughRetries([&] { return PlayerBirthNameData::IsPending(); });
  EXPECT_TRUE(Shows("VerifyRealNameView"));
  // The first undecided answer leaves the form open. Time has to pass before the form gives up
  // waiting, so closing at once would fail the check above.
  world.realName.hub.Advance(4s, 100ms);
  world.servers.RunThroughRetries([&] { return !Shows("VerifyRealNameView"); });
  // The form closed without a verdict: the record is still pending, which the panel's text depends
  // on.
  EXPECT_TRUE(PlayerBirthNameData::IsPending());
  AdditionInfoView::ShowInfo("UI");
  Frames();
  EXPECT_EQ(player.Read("AdditionInfoView/panel/info/desc/text"), "实名认证中，请耐心等待实名结果。");
}

// No agent runs in this test, so the guide is checked apart from any verification. GuideText is
// read without opening the view, which leaves the one showing for later.
TEST_F(Form, TheGuideShowsOnceAndNamesTheSpendingBandsOfTheRules) {
  auto& rules = world.realName.Rules();
  // The first row copies the default bands before the loop overwrites them. An empty list still
  // gives the same three age groups. The last row shows that the labels come from the bounds: 10
  // and 15 give under 10, 10 to under 15, and 15 to under 18.
  const struct {
    std::vector<Orvalis::RealName::Config::PurchaseLimit> Bands;
    std::vector<std::string> Expected;
  } cases[] = {
      {rules.ChildrenPurchaseLimit, {"未满8周岁", "8周岁以上未满16周岁", "16周岁以上未满18周岁"}},
      {{}, {"未满8周岁", "8周岁以上未满16周岁", "16周岁以上未满18周岁"}},
      {{{0, 10, 0, 0, true}, {10, 15, 50, 200, true}, {15, 18, 100, 400, true}},
       {"未满10周岁", "10周岁以上未满15周岁", "15周岁以上未满18周岁"}},
  };
  for (const auto& row : cases) {
    rules.ChildrenPurchaseLimit = row.Bands;
    for (const auto& expected : row.Expected) EXPECT_THAT(RealNameGuideView::GuideText(), HasSubstr(expected));
  }
  // The bands of the last row are still set, but with payment by children switched off the first
  // point becomes a flat ban.
  rules.CanChildrenPay = false;
  EXPECT_THAT(RealNameGuideView::GuideText(), HasSubstr("1、不可进行游戏充值。"));

  // The handler receives the finished text and returns the one to show, so its own heading must
  // come first on the screen.
  RealNameGuideView::FixRealNameGuideViewTextEvent() += [](std::string text) { return "游戏说明\r\n" + text; };
  ASSERT_TRUE(RealNameGuideView::ShowGuideView());
  Frames();
  EXPECT_THAT(player.Read("RealNameGuideView/panel/info/desc/Text"), StartsWith("游戏说明"));
  // No toast covers the guide.
  Orvalis::UI::CommonUiUtil::ShowMsg(Canvas(), "hidden", 2);
  Frames();
  EXPECT_FALSE(At("UITempMsg"));
  player.Click(At("RealNameGuideView/panel/info/btn_group/btn_confirm"));
  // Without a started agent the guide asks for no verification.
  EXPECT_THAT(world.ui.Windows, IsEmpty());

  // That the guide was shown is remembered across the restart, so a second request returns an
  // empty handle. NeedAlwaysGuide overrides that memory.
  Restart();
  EXPECT_FALSE(RealNameGuideView::ShowGuideView());
  RealNameGuideView::NeedAlwaysGuide() = true;
  EXPECT_TRUE(RealNameGuideView::ShowGuideView());
}

TEST_F(Form, TheDocumentFieldKeepsOnlyTheFirstEighteenDigitsAndX) {
  Start();
  VerifyRealNameView::ShowRealNameView("UI");
  Frames();
  const struct {
    std::string Typed, Kept;
  } cases[] = {{"11010519900101007X abcy", "11010519900101007X"},
               {"1101a0519b9001010c0712345", "110105199001010071"},
               {"44030619990101001x", "44030619990101001x"},
               // Digits of any script stay, for the checks to refuse with a reason rather than to vanish as typed.
               {"４４０３０６ 1999０１０１００１２３", "４４０３０６1999０１０１００１２"}};
  // Unwanted characters go first, and the cut to eighteen follows: the second row loses a, b and
  // c, then the surplus 2345. The cut counts characters, not bytes, since a full-width digit takes
  // three bytes in UTF-8. A lower-case x keeps its case.
  for (const auto& row : cases) {
    player.Fill(At(InForm("id/InputField")), row.Typed);
    EXPECT_EQ(player.Read(At(InForm("id/InputField"))), row.Kept) << row.Typed;
  }
}

// The rows follow the kind that the drop-down offers, and a birth date goes to the agent as typed.
TEST_F(Form, TheDropDownOffersTheSupportedKindsAndShowsTheirRows) {
  // The kinds are flags joined in one value, while the drop-down counts its entries from 0. Entry
  // 1 is BirthDay and entry 2 is Outseas here, and these positions shift when a kind is left out.
  world.realName.Rules().SupportIdentifyType = IdentifyType::IdCard | IdentifyType::BirthDay | IdentifyType::Outseas;
  world.realName.Rules().RealNameVerifyType = Orvalis::RealName::Config::RealNameVerifyType::ClientCheck;
  Start();
  const auto form = VerifyRealNameView::ShowRealNameView("UI");
  Frames();
  const auto dropdown = At(InForm("idType/Dropdown"))->GetComponent<ui::Dropdown>();
  EXPECT_THAT(dropdown->Options(), ElementsAre("身份证", "港澳台", "海外"));
  EXPECT_EQ(dropdown->Value(), 0);

  // The item's path is looked up after the first click, because the list has to be open before an
  // item can be clicked.
  const auto choose = [&](int item) {
    player.Click(At(InForm("idType/Dropdown")));
    player.Click(At(InForm("idType/Dropdown/List/Viewport/Content/Item " + std::to_string(item))));
  };
  // This kind cannot be verified in the form, so the name and confirm button give way to a text
  // and a button that lead to customer support.
  choose(2);
  EXPECT_EQ(form->GetIdentifyType(), IdentifyType::Outseas);
  EXPECT_FALSE(player.Sees(At(InForm("name"))));
  EXPECT_FALSE(player.Sees(At(InForm("btn_group/btn_confirm"))));
  EXPECT_THAT(player.Read(At(InForm("desc/Text"))), HasSubstr("联系客服"));
  player.Click(At(InForm("btn_group/btn_customerService")));
  EXPECT_THAT(world.realName.hub.Device().OpenedUrls(), ElementsAre("https://support.orvalis.test/"));

  choose(1);
  EXPECT_TRUE(player.Sees(At(InForm("birthday/YearInputField"))));
  EXPECT_FALSE(player.Sees(At(InForm("id"))));
  player.Fill(At(InForm("name/InputField")), kName);
  player.Fill(At(InForm("birthday/YearInputField")), "1990");
  player.Fill(At(InForm("birthday/MonthInputField")), "1");
  player.Fill(At(InForm("birthday/DayInputField")), "1");
  player.Click(At(InForm("btn_group/btn_confirm")));
  // The service was told of nobody in this test, so the verification has to come from the client
  // check chosen above.
  world.realName.hub.RunUntil([&] { return PlayerBirthNameData::IsVerified(); });
  Frames();
  EXPECT_TRUE(PlayerBirthNameData::IsAdult());
  EXPECT_FALSE(Shows("VerifyRealNameView"));

  // Shown again after the player changed the language, it names the kinds in the new one.
  terms::SetCurrentLanguage("English");
  VerifyRealNameView::ShowRealNameView("UI");
  Frames();
  // The handle taken before the form closed still works: the same drop-down is reused, and its
  // entries are renamed on showing.
  EXPECT_THAT(dropdown->Options(), ElementsAre("ID card", "Hong Kong, Macao, Taiwan", "Overseas"));
  choose(2);
  EXPECT_THAT(player.Read(At(InForm("desc/Text"))), HasSubstr("Please contact customer support"));

  Restart();
  // One supported kind leaves one entry. Its label is Chinese again, so the choice of English did
  // not outlast the restart.
  world.realName.Rules().SupportIdentifyType = IdentifyType::IdCard;
  Start();
  VerifyRealNameView::ShowRealNameView("UI");
  Frames();
  EXPECT_THAT(At(InForm("idType/Dropdown"))->GetComponent<ui::Dropdown>()->Options(), ElementsAre("身份证"));
}

// The form is refused for two separate reasons, each checked a frame after the request: first no
// agent is running, then the agent runs but the visitor confirmation is open.
TEST_F(Form, ClosesAtOnceBeforeTheAgentStartsOrWhileTheVisitorConfirmationShows) {
  VerifyRealNameView::ShowRealNameView("UI");
  Frames();
  EXPECT_FALSE(Shows("VerifyRealNameView"));
  EXPECT_TRUE(LogHolds("EasyRealNameAgent is not init, hide view"));

  Start();
  VisitorConfirmView::ShowWindow();
  VerifyRealNameView::ShowRealNameView("UI");
  Frames();
  EXPECT_FALSE(Shows("VerifyRealNameView"));
  EXPECT_TRUE(Shows("VisitorConfirmView"));
}

// A verified minor who may not play now finds no way to close the form but to quit.
TEST_F(Form, BackClosesItOnlyWhilePlayIsAllowed) {
  world.realName.Rules().IsOpenPlayTimeAddition = true;
  world.realName.Rules().IsAdditionForceQuit = true;
  Start();
  // This handle refers to the live record, so writing a birth time through it, here and further
  // down, changes what the form sees.
  const auto record = PlayerBirthNameData::Data();
  record->BirthUnix = TimeUtil::Unix(DateTime(2012, 1, 1));
  VerifyRealNameView::ShowRealNameView("UI");
  Frames();
  EXPECT_FALSE(player.Sees(At("VerifyRealNameView/panel/title/btn")));
  // The form is on no stack; only its own answer counts.
  EXPECT_FALSE(HostCommon::UI::ViewManager::RunNavigationEvent(HostCommon::UI::NavigationEvent::Back));
  // The event goes straight to the view, since the manager has just shown that it would not
  // deliver it.
  HostRealNameUiUtil::GetView<VerifyRealNameView>()->OnEvent(HostCommon::UI::NavigationEvent::Back);
  EXPECT_TRUE(Shows("VerifyRealNameView"));
  player.Click(At(InForm("btn_group/btn_quit")));
  EXPECT_EQ(world.ui.Quits, 1);

  // For an adult the limits do not apply. The form is requested again so that it works out afresh
  // whether it may be closed.
  record->BirthUnix = TimeUtil::Unix(DateTime(1990, 1, 1));
  VerifyRealNameView::ShowRealNameView("UI");
  Frames();
  EXPECT_TRUE(player.Sees(At("VerifyRealNameView/panel/title/btn")));
  HostRealNameUiUtil::GetView<VerifyRealNameView>()->OnEvent(HostCommon::UI::NavigationEvent::Back);
  EXPECT_FALSE(Shows("VerifyRealNameView"));
}

}  // namespace
}  // namespace HostRealName::UI::test
