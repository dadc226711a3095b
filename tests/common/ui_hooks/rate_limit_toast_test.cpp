#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "orvalis/base/http/client.h"
#include "orvalis/common/dispatch/loom.h"
#include "orvalis/common/localization/account_localization.h"
#include "orvalis/common/messenger/event_system.h"
#include "orvalis/common/results/api_exception.h"
#include "orvalis/common/results/failure.h"
#include "orvalis/common/results/internal/observable_result_extension.h"
#include "orvalis/common/ui_hooks/common_ui_util.h"
#include "sandbox/server/server.h"
#include "tests/support/test_hub.h"

namespace Orvalis::Services::Accounts {
namespace {

using Core::Errors::ApiException;
using Core::Errors::CommonErrorCodes;
using UI::CommonUiUtil;
using Utils::EventSystem;

using Problem = Core::Failure<LegacyErrCode>;
using Outcome = Core::Result<std::string, Problem>;
using Step = Observable<Outcome>;

enum class Topic { CallFailed };

Task<Outcome> Call(std::string url) {
  co_await SwitchTo(Context::Pool);
  http::Response response = co_await http::Client().Get(url);
  const std::string body = co_await response.ReadText();
  if (response.IsSuccess()) co_return Outcome::Ok(body);
  const ApiException error("Refused", response.Status(), body, response.Headers().ToMap());
  const bool limited = error.Result().Is(CommonErrorCodes::RATE_LIMITED);
  co_return Outcome::Err({.Error = limited ? LegacyErrCode::Operate_too_often : LegacyErrCode::Unknow_error,
                          .Details = *error.Result().Errordetails});
}

Step Announce(const Problem& problem) {
  EXPECT_TRUE(IsRunningOn(Context::Pool));
  EventSystem::Broadcast(Topic::CallFailed, Utils::Delivery::OnMainThread, problem);
  return Step::Just(Outcome::Err(problem));
}

Task<Outcome> LogIn(const sandbox::Server* server) {
  const auto call = [server](const std::string& path) {
    return Step::FromTask([=] { return Call(server->Url(path)); });
  };
  co_await SwitchTo(Context::Pool);
  co_return co_await (call("/check") | Utils::AndThen(call) | Utils::AndThen(call) | Utils::OrElse(Announce));
}

void ShowToast(const Problem& problem) {
  const std::string text = Localize::Localization::Instance().GetErrorCodeLocalization(problem.Error);
  CommonUiUtil::ShowMsg({}, text::Format("{0} ({1}s)", text, problem.Detail("Retry-After")));
}

TEST(RateLimitedCall, BecomesALocalizedToastOnTheMainThreadInTheNextFrame) {
  sandbox::Server server;
  server.On("/check", sandbox::Reply::Text("/login"));
  server.On("/login", sandbox::Reply::Text("/never", 429).With("retry-after", "7"));
  std::vector<std::string> toasts;
  test::TestHub hub;
  Localize::Localization::Instance().Inject(std::make_shared<Localize::ConcreteLocalization>());
  Localize::Localization::Instance().SetCurrentLanguage("Chinese");
  EventSystem::SetLoom(HostCommon::Utils::Loom::Dispatcher());
  EventSystem::AddListener<Problem>(Topic::CallFailed, ShowToast);
  CommonUiUtil::FixMsgTextEvent() += [](const std::string& text) { return "[!] " + text; };
  CommonUiUtil::ShowMsgAction() += [&](const auto&, const std::string& text, float) {
    EXPECT_TRUE(IsRunningOn(Context::Main));
    toasts.push_back(text);
  };

  EXPECT_FALSE(LogIn(&server).Wait().IsOk());
  EXPECT_THAT(toasts, testing::IsEmpty());
  hub.Frame();
  EXPECT_THAT(toasts, testing::ElementsAre("[!] 该操作过于频繁，请稍后再试 (7s)"));
  EXPECT_THAT(server.Requests("/never"), testing::IsEmpty());
}

}  // namespace
}  // namespace Orvalis::Services::Accounts
