/*
 * Ties each mail operation to its path and reply type, and leaves sending and reading to the
 * inherited `Post`.
 */
#include "orvalis/service_clients/mail/mail_client.h"

namespace Orvalis::MailService::V1 {

// The reply type is spelled out because the arguments do not reveal it.
Task<GetMailsResponse> MailClient::GetMailsAsync(std::optional<GetMailsRequest> body, std::stop_token stop) {
  return Post<GetMailsResponse>("/Mail/GetMails", body, stop);
}

// The requests to read, accept, delete and untag are aliases of one record, so the compiler does
// not notice when such a body goes to another one's path.
Task<ReadMailsResponse> MailClient::ReadMailsAsync(std::optional<ReadMailsRequest> body, std::stop_token stop) {
  return Post<ReadMailsResponse>("/Mail/ReadMails", body, stop);
}

Task<AcceptAttachmentsResponse> MailClient::AcceptAttachmentsAsync(std::optional<AcceptAttachmentsRequest> body,
                                                                   std::stop_token stop) {
  return Post<AcceptAttachmentsResponse>("/Mail/AcceptAttachments", body, stop);
}

Task<DeleteMailsResponse> MailClient::DeleteMailsAsync(std::optional<DeleteMailsRequest> body, std::stop_token stop) {
  return Post<DeleteMailsResponse>("/Mail/DeleteMails", body, stop);
}

Task<TagMailsResponse> MailClient::TagMailsAsync(std::optional<TagMailsRequest> body, std::stop_token stop) {
  return Post<TagMailsResponse>("/Mail/TagMails", body, stop);
}

Task<UnTagMailsResponse> MailClient::UnTagMailsAsync(std::optional<UnTagMailsRequest> body, std::stop_token stop) {
  return Post<UnTagMailsResponse>("/Mail/UnTagMails", body, stop);
}

}  // namespace Orvalis::MailService::V1
