#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/service_clients/mail/mail_client.h"

namespace Orvalis::Services::Accounts::Features {

/// The player's mail as the game uses it. Replies and failures are those of `MailClient`, but a task completes on the
/// context that it was started from: on the main thread, when that next runs its queue. An absent map or list is left
/// out of the request.
class ORVALIS_API Mail {
 public:
  /// Each is the `MailBoxId` of a mail.
  using Ids = std::optional<std::vector<Guid>>;

  /// Throws `ArgumentError` unless there is a client and it has a base address.
  explicit Mail(const std::shared_ptr<http::Client>& httpClient);

  Task<MailService::V1::GetMailsResponse> GetMailsAsync(
      std::optional<OrderedMap<std::string, std::string>> customArgs = {});
  Task<MailService::V1::ReadMailsResponse> ReadMailsAsync(Ids ids);
  Task<MailService::V1::AcceptAttachmentsResponse> AcceptAttachmentsAsync(Ids ids);
  Task<MailService::V1::DeleteMailsResponse> DeleteMailsAsync(Ids ids);
  Task<MailService::V1::TagMailsResponse> TagMailsAsync(Ids ids, MailService::V1::MailTag tag);
  Task<MailService::V1::UnTagMailsResponse> UnTagMailsAsync(Ids ids);

 private:
  MailService::V1::MailClient client_;
};

}  // namespace Orvalis::Services::Accounts::Features
