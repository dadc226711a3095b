/*
 * Gives the game one call per mail operation. Each method wraps its arguments in a request record,
 * hands it to the client and passes the task through `OnCallersContext`.
 */
#include "orvalis/service_clients/mail/mail.h"

#include <utility>

namespace Orvalis::Services::Accounts::Features {
namespace {

using namespace MailService::V1;

// Runs in the constructor's initialiser list, so a missing client or base address throws before
// `client_` is built.
std::string BaseAddressOf(const std::shared_ptr<http::Client>& client) {
  if (!client || !client->BaseAddress()) throw ArgumentError("Mail needs an HTTP client with a base address.");
  return client->BaseAddress()->ToString();
}

// The await has no `Anywhere()`, so the result comes back to the context that started the call,
// even though the client's own work may end on the pool.
template <class Reply>
Task<Reply> OnCallersContext(Task<Reply> call) {
  co_return co_await std::move(call);
}

}  // namespace

Mail::Mail(const std::shared_ptr<http::Client>& httpClient) : client_(BaseAddressOf(httpClient), httpClient) {}

// Without arguments a request record is still sent; only its field is absent.
Task<GetMailsResponse> Mail::GetMailsAsync(std::optional<OrderedMap<std::string, std::string>> customArgs) {
  return OnCallersContext(client_.GetMailsAsync(GetMailsRequest{std::move(customArgs)}));
}

Task<ReadMailsResponse> Mail::ReadMailsAsync(Ids ids) {
  return OnCallersContext(client_.ReadMailsAsync(ReadMailsRequest{std::move(ids)}));
}

Task<AcceptAttachmentsResponse> Mail::AcceptAttachmentsAsync(Ids ids) {
  return OnCallersContext(client_.AcceptAttachmentsAsync(AcceptAttachmentsRequest{std::move(ids)}));
}

Task<DeleteMailsResponse> Mail::DeleteMailsAsync(Ids ids) {
  return OnCallersContext(client_.DeleteMailsAsync(DeleteMailsRequest{std::move(ids)}));
}

Task<TagMailsResponse> Mail::TagMailsAsync(Ids ids, MailTag tag) {
  return OnCallersContext(client_.TagMailsAsync(TagMailsRequest{std::move(ids), tag}));
}

Task<UnTagMailsResponse> Mail::UnTagMailsAsync(Ids ids) {
  return OnCallersContext(client_.UnTagMailsAsync(UnTagMailsRequest{std::move(ids)}));
}

}  // namespace Orvalis::Services::Accounts::Features
