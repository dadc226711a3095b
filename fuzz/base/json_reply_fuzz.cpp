// A JSON reply as the clients read it: parsed whole or in pieces, then read into records through their field tables,
// and written again.
#include "fuzz/support/fuzz_host.h"
#include "orvalis/account_clients/user/replies.h"
#include "orvalis/base/json/error.h"
#include "orvalis/base/json/json.h"
#include "orvalis/base/json/parse.h"
#include "orvalis/base/json/print.h"
#include "orvalis/service_clients/mail/records.h"

using namespace Orvalis;

namespace {

template <class Reply>
void ReadAs(const json::Value& value) {
  try {
    if (const auto reply = json::FromValue<Reply>(value)) json::Write(*reply);
  } catch (const json::Error&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartHost();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::AsText(data, size);
  json::Value whole;
  try {
    whole = json::Parse(text);
  } catch (const json::Error&) {
    return 0;
  }
  // The same document, cut where the first byte says, must read the same.
  json::Parser pieces;
  const std::size_t cut = size ? data[0] % (size + 1) : 0;
  pieces.Feed(text.substr(0, cut));
  pieces.Feed(text.substr(cut));
  if (json::Print(pieces.Finish()) != json::Print(whole)) __builtin_trap();

  ReadAs<Services::UserAuthService::LoginReply>(whole);
  ReadAs<Services::UserAuthService::UserProfile>(whole);
  ReadAs<MailService::V1::GetMailsResponse>(whole);
  ReadAs<MailService::V1::ApiMailBoxResponse>(whole);
  return 0;
}
