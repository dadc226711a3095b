// Gift codes and questionnaires, which are for the signed-in player.

#include "orvalis/base/crypto/digest.h"
#include "orvalis/base/text/encoding.h"
#include "orvalis/common/results/api_exception.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/service_core/internal/reply_stream.h"
#include "orvalis/service_core/service_core.h"

namespace Orvalis::Services::Core {
namespace {

using detail::ReplyTo;
using GiftCode::V1::ExchangeReply;
using GiftCode::V1::ExchangeRequest;
using Questionnaire::V1::AnswerStatusReply;
using Questionnaire::V1::QuestionnaireClient;
using Questionnaire::V1::QuestionnaireInfo;
using Questionnaire::V1::QuestionnaireRequest;

ExchangeGiftCodeError UnknownGiftError() { return {"Unknown Error", ExchangeGiftCodeError::kUnknown}; }

ExchangeGiftCodeResult ReadGift(ExchangeReply reply) {
  if (!reply.Content || reply.Content->empty()) return ExchangeGiftCodeResult::Err(UnknownGiftError());
  return ExchangeGiftCodeResult::Ok({reply.Id, *std::move(reply.Content)});
}

ExchangeGiftCodeError GiftErrorOf(const std::exception_ptr& error) {
  const auto* refusal = ErrorAs<Errors::ApiException>(error);
  if (!refusal) return UnknownGiftError();
  const auto* send = ErrorAs<Error>(refusal->Cause());
  if (send && ErrorAs<http::TlsAuthenticationError>(send->Cause())) {
    return {"Certificate AuthenticationException", ExchangeGiftCodeError::kCertificate};
  }
  return {refusal->Result().Msg.value_or(""), refusal->Result().Error};
}

/// The key ends up in plain preferences, so it holds only a digest of the token.
std::string AnswerKey(const std::string& url, const std::string& token) {
  return "questionnaire_" + url + "_" + text::ToHex(crypto::Digest(crypto::DigestAlgorithm::Sha256, AsBytes(token)));
}

Task<bool> CheckAnswered(std::shared_ptr<QuestionnaireClient> client, std::shared_ptr<SdkCache> cache, std::string url,
                         std::string key) {
  if (url.empty()) co_return false;
  if (!cache->GetString(key).empty()) co_return true;
  try {
    const AnswerStatusReply reply = co_await client->AnswerStatusAsync(QuestionnaireRequest{url});
    if (reply.Answered) cache->SetString(key, "1");
    co_return reply.Answered;
  } catch (...) {
    console::Error(Describe(std::current_exception()));
    co_return false;
  }
}

}  // namespace

Observable<ExchangeGiftCodeResult> OrvalisServiceCore::ExchangeAsync(std::string giftCode) const {
  const ExchangeRequest request{std::move(giftCode)};
  return ReplyTo([client = GetGiftCodeClient(), request] { return client->ExchangeAsync(request); })
      .Map(ReadGift)
      .Catch([](const std::exception_ptr& error) {
        return Observable<ExchangeGiftCodeResult>::Just(ExchangeGiftCodeResult::Err(GiftErrorOf(error)));
      });
}

Task<QuestionnaireInfo> OrvalisServiceCore::GetQuestionnaireAsync(std::string url) const {
  return GetQuestionnaireClient()->GetByUrlAsync(QuestionnaireRequest{std::move(url)});
}

Observable<std::string> OrvalisServiceCore::GetQuestionnaire(std::string url) const {
  const QuestionnaireRequest request{std::move(url)};
  return ReplyTo([client = GetQuestionnaireClient(), request] { return client->GetByUrlAsync(request); })
      .Map([](const QuestionnaireInfo& reply) { return reply.Url.value_or(""); });
}

Observable<bool> OrvalisServiceCore::IsAnswered(std::string url) const {
  return Observable<bool>::FromTask([client = GetQuestionnaireClient(), cache = cache_, context = context_, url] {
    return CheckAnswered(client, cache, url, AnswerKey(url, context->Token()));
  });
}

}  // namespace Orvalis::Services::Core
