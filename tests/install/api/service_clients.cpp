// What a game calls of the service clients: the pipeline that every client shares, and the clients that the game
// builds itself on the shared HTTP client, or reaches through the service.
#include <memory>
#include <string>
#include <utility>

#include "names.h"
#include "orvalis/service_clients/mail/mail.h"
#include "orvalis/service_clients/mail/mail_client.h"
#include "orvalis/service_clients/pipeline/client_rules.h"
#include "orvalis/service_clients/pipeline/service_client.h"
#include "orvalis/service_clients/player/access_token_client.h"
#include "orvalis/service_clients/player/gift_code_client.h"
#include "orvalis/service_clients/player/schedule_client.h"
#include "orvalis/service_clients/startup/agreement_client.h"
#include "orvalis/service_clients/startup/configurator_client.h"

namespace {

using Orvalis::http::Client;

// A constructor has no address; a function that would call it makes the link find it, with the class's vtable.
template <class T, class... Args>
constexpr auto Builds = +[](Args... args) { return std::make_unique<T>(std::move(args)...); };

template <class T>
constexpr auto BuildsOnShared = Builds<T, std::string, std::shared_ptr<Client>>;

}  // namespace

int main() {
  using namespace Orvalis;

  // What every client has: its base URL and request compression; the rules and reader of a game's own client.
  names::Types<Services::ServiceClient, Services::ClientRules, Services::NetworkCheck, Services::ReplyReader,
               Services::ObjectResponseResult>();
  names::Names(&Services::ServiceClient::BaseUrl, &Services::ServiceClient::SetBaseUrl,
               &Services::ServiceClient::EnableRequestCompression,
               &Services::ServiceClient::SetEnableRequestCompression, &Services::ReplyReader::ReadObjectResponseAsync);

  // The remote configuration, by POST.
  names::Types<Configurator::V1::ConfiguratorClient, Configurator::V1::ConfigurationInfo>();
  names::Names(BuildsOnShared<Configurator::V1::ConfiguratorClient>,
               &Configurator::V1::ConfiguratorClient::ConfigurationsPostAsync);

  // The access token.
  names::Types<Questionnaire::V1::AccessTokenClient>();
  names::Names(BuildsOnShared<Questionnaire::V1::AccessTokenClient>,
               &Questionnaire::V1::AccessTokenClient::RefreshAsync, &Questionnaire::V1::AccessTokenClient::GetAsync);

  // The agreements, on the client that the service keeps, and its HTTP client.
  names::Types<Agreement::V1::AgreementClient, Agreement::V1::AgreementInfo, Agreement::V1::Agreement>();
  names::Names(&Agreement::V1::AgreementClient::AgreementsGetAsync,
               &Agreement::V1::AgreementClient::AgreementsPostAsync, &Agreement::V1::AgreementClient::HttpClient);

  // Why a gift code was refused: the numbers of `ExchangeGiftCodeError::StatusCode`.
  names::Types<GiftCode::V1::ErrorCode, GiftCode::V1::CommonErrorCodes>();

  // The stock refresh of the gift-code service, by either method.
  names::Types<GiftCode::V1::ScheduleClient>();
  names::Names(BuildsOnShared<GiftCode::V1::ScheduleClient>, &GiftCode::V1::ScheduleClient::RefreshStockInfoPostAsync,
               &GiftCode::V1::ScheduleClient::RefreshStockInfoGetAsync);

  // The mail client and its records.
  {
    using namespace MailService::V1;
    names::Types<MailClient, MailErrCode, MailTag, AttachmentProperties, Attachment, ApiMailBoxResponse,
                 ApiMailResponse, ApiMailUpdateResult, GetMailsRequest, GetMailsResponse, MailSelection,
                 ReadMailsRequest, AcceptAttachmentsRequest, DeleteMailsRequest, UnTagMailsRequest, TagMailsRequest,
                 BatchOutcome, TaggingOutcome, ReadMailsResponse, AcceptAttachmentsResponse, DeleteMailsResponse,
                 TagMailsResponse, UnTagMailsResponse>();
    names::Names(BuildsOnShared<MailClient>, &MailClient::GetMailsAsync, &MailClient::ReadMailsAsync,
                 &MailClient::AcceptAttachmentsAsync, &MailClient::DeleteMailsAsync, &MailClient::TagMailsAsync,
                 &MailClient::UnTagMailsAsync);
  }

  // The mail as the game uses it, with plain arguments.
  {
    using Services::Accounts::Features::Mail;
    names::Types<Mail, Mail::Ids>();
    names::Names(Builds<Mail, std::shared_ptr<Client>>, &Mail::GetMailsAsync, &Mail::ReadMailsAsync,
                 &Mail::AcceptAttachmentsAsync, &Mail::DeleteMailsAsync, &Mail::TagMailsAsync, &Mail::UnTagMailsAsync);
  }

  return names::Report("service_clients");
}
