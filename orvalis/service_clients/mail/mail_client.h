/*
 * Declares the typed calls of the mail service on top of the shared service client, whose
 * constructors it takes over. The methods are virtual, so a subclass can replace single calls.
 */
#pragma once

#include <optional>
#include <stop_token>

#include "orvalis/base/api.h"
#include "orvalis/service_clients/mail/records.h"
#include "orvalis/service_clients/pipeline/service_client.h"

namespace Orvalis::MailService::V1 {

/// Reaches the signed-in player's mail. A reply whose `ErrCode` is `PartialOk` or `Failed` is still a successful call.
class ORVALIS_API MailClient : public Services::ServiceClient {
 public:
  using ServiceClient::ServiceClient;

  // An absent body differs from a record with absent fields: `ClientRules::RequiresRecord` tells
  // whether it fails or is sent as `null`. A default `stop` never asks for a stop.
  virtual Task<GetMailsResponse> GetMailsAsync(std::optional<GetMailsRequest> body, std::stop_token stop = {});
  virtual Task<ReadMailsResponse> ReadMailsAsync(std::optional<ReadMailsRequest> body, std::stop_token stop = {});
  virtual Task<AcceptAttachmentsResponse> AcceptAttachmentsAsync(std::optional<AcceptAttachmentsRequest> body,
                                                                 std::stop_token stop = {});
  virtual Task<DeleteMailsResponse> DeleteMailsAsync(std::optional<DeleteMailsRequest> body, std::stop_token stop = {});
  // Tagging replies hold a result per mail, not a list of failed ids.
  virtual Task<TagMailsResponse> TagMailsAsync(std::optional<TagMailsRequest> body, std::stop_token stop = {});
  virtual Task<UnTagMailsResponse> UnTagMailsAsync(std::optional<UnTagMailsRequest> body, std::stop_token stop = {});
};

}  // namespace Orvalis::MailService::V1
