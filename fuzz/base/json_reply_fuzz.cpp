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

/// The document as text, or none where it does not parse.
std::optional<std::string> Whole(std::string_view text, json::Trailing trailing) {
  try {
    return json::Print(json::Parse(text, trailing));
  } catch (const json::Error&) {
    return std::nullopt;
  }
}

std::optional<std::string> InPieces(std::string_view text, std::size_t cut, json::Trailing trailing) {
  try {
    json::Parser parser(trailing);
    parser.Feed(text.substr(0, cut));
    if (trailing == json::Trailing::Refuse || !parser.Done()) parser.Feed(text.substr(cut));
    return json::Print(parser.Finish());
  } catch (const json::Error&) {
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartHost();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::AsText(data, size);
  // Cut where the first byte says, the same document must read the same as when it is whole: also as the reply
  // reader takes a body, which stops feeding at the end of the first value.
  const std::size_t cut = size ? data[0] % (size + 1) : 0;
  for (const json::Trailing trailing : {json::Trailing::Refuse, json::Trailing::Ignore}) {
    if (InPieces(text, cut, trailing) != Whole(text, trailing)) __builtin_trap();
  }

  json::Value whole;
  try {
    whole = json::Parse(text);
  } catch (const json::Error&) {
    return 0;
  }
  ReadAs<Services::UserAuthService::LoginReply>(whole);
  ReadAs<Services::UserAuthService::UserProfile>(whole);
  ReadAs<MailService::V1::GetMailsResponse>(whole);
  ReadAs<MailService::V1::ApiMailBoxResponse>(whole);
  return 0;
}
