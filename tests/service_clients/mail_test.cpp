/*
 * Takes a mail through its whole life with the Mail feature: delivered, listed, read, its
 * attachments accepted, tagged, untagged and deleted. Each of those calls goes through
 * OnTheMainLoop, which holds the server's answer back and shows that the result waits for the main
 * loop. Two shorter tests cover the base address and failures.
 */
#include "orvalis/service_clients/mail/mail.h"

#include <vector>

#include "tests/support/api_fixture.h"

namespace Orvalis::test {
namespace {

using namespace MailService::V1;
using Services::Accounts::Features::Mail;
using testing::ElementsAre;

class MailFeature : public ApiFixture {
 protected:
  /// Holds the backend's answer back until the call has returned, and expects the outcome to wait for the main loop.
  template <class Start>
  auto OnTheMainLoop(Start start) {
    server.Once("/Mail/*", sandbox::Fault::StallBeforeHeaders);
    // Counted before the call starts, so that the wait below is for this request and not an
    // earlier one.
    const std::size_t before = server.Requests().size();
    const auto call = start();
    EXPECT_TRUE(server.WaitForRequests(before + 1));
    server.Release();
    // Stops once the call is done or the main loop has work queued. Only the second may be the
    // case, as nothing has run the loop yet; Await then runs it.
    WaitUntil([&] { return call.IsDone() || !engine.Runtime().IsIdle(Context::Main); });
    EXPECT_FALSE(call.IsDone());
    return engine.Await(call);
  }

  std::vector<ApiMailResponse> List() {
    return OnTheMainLoop([&] { return mail.GetMailsAsync(); }).Mails.value();
  }

  Mail mail{httpClient};
};

TEST_F(MailFeature, ListsReadsAcceptsTagsAndDeletes) {
  backend.SignIn(*httpClient, 1);
  // A mail for another account, which the listing for account 1 must leave out.
  backend.Mail.Deliver(2, {"For someone else"});
  const std::vector ids{Guid::Parse(backend.Mail.Deliver(1, {.Title = "Welcome", .Attachments = {{"gem", 50}}}))};
  const Guid unknown = Guid::New();

  const auto arrived = List();
  ASSERT_EQ(arrived.size(), 1u);
  EXPECT_EQ(arrived[0].MailBox->Title, "Welcome");
  EXPECT_EQ(arrived[0].MailBox->Attachments->at(0).Count, 50);
  EXPECT_FALSE(arrived[0].IsRead);

  // One of the two ids exists, so the batch half succeeds: PartialOk, with only the unknown id
  // listed as failed.
  const auto read = OnTheMainLoop([&] { return mail.ReadMailsAsync(std::vector{ids[0], unknown}); });
  EXPECT_EQ(read.ErrCode, MailErrCode::PartialOk);
  EXPECT_THAT(read.FailedMailBoxIds.value(), ElementsAre(unknown));
  EXPECT_EQ(OnTheMainLoop([&] { return mail.AcceptAttachmentsAsync(ids); }).ErrCode, MailErrCode::Ok);
  // The attachments can be taken once; the same ids a second time give Failed.
  EXPECT_EQ(OnTheMainLoop([&] { return mail.AcceptAttachmentsAsync(ids); }).ErrCode, MailErrCode::Failed);

  OnTheMainLoop([&] { return mail.TagMailsAsync(ids, MailTag::DeleteNever); });
  const ApiMailResponse kept = List().at(0);
  // Both flags come from the calls above, and tagging must not reset them.
  EXPECT_TRUE(kept.IsRead && kept.IsAccepted);
  EXPECT_EQ(kept.Tag, MailTag::DeleteNever);
  EXPECT_EQ(OnTheMainLoop([&] { return mail.UnTagMailsAsync(ids); }).UpdateResults->at(0).Mail->Tag,
            MailTag::DeleteWhenNotMatchFilterOrExpired);

  OnTheMainLoop([&] { return mail.DeleteMailsAsync(ids); });
  EXPECT_TRUE(List().empty());
}

TEST_F(MailFeature, KeepsThePathOfTheBaseAddressAndPassesFailuresOn) {
  server.On("/game/*", sandbox::Reply::Json(R"({"error":9})", 401));
  Mail nested(TestBackend::NewClient(http::Decoding::None, "https://api.orvalis.test/game/"));
  // The path /game/ stays in front of the route, error 9 from the 401 body reaches the caller, and
  // the arguments go out in the order given, zone before area, not sorted.
  EXPECT_EQ(ApiFailureOf(nested.GetMailsAsync({{{"zone", "2"}, {"area", "1"}}})).Result().Error, 9);
  EXPECT_EQ(server.LastRequest("/game/Mail/GetMails").Body, R"({"customArgs":{"zone":"2","area":"1"}})");
}

TEST_F(MailFeature, NeedsAClientWithABaseAddress) {
  EXPECT_THROW(Mail(nullptr), ArgumentError);
  EXPECT_THROW(Mail(std::make_shared<http::Client>()), ArgumentError);
}

}  // namespace
}  // namespace Orvalis::test
