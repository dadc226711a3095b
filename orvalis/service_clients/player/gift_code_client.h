#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"
#include "orvalis/base/text/enum.h"
#include "orvalis/base/text/guid.h"
#include "orvalis/service_clients/pipeline/service_client.h"

namespace Orvalis::GiftCode::V1 {

/// Why a code was refused, as `ErrorResponse::Error` gives it.
ORVALIS_ENUM(ErrorCode, std::int32_t, DuplicateExchange = 20000, VersionInvalid = 20001, ChannelInvalid = 20002,
             UnderStock = 20003, OutOfDate = 20004, Offline = 20005, CodeInvalid = 20006, BusyStatus = 20007,
             ErrorUnknown = 20008, GiftIdLimit = 20009);

/// Those of the shared error numbers that this service uses; `Core::Errors::CommonErrorCodes` says what each means.
ORVALIS_ENUM(CommonErrorCodes, std::int32_t, SUCCESS = 0, INVALID_INPUT = 1, NOT_FOUND = 2, ALREADY_EXISTS = 3,
             TEMPORARY_UNAVAILABLE = 4, INTERNAL_ERROR = 100);

struct ORVALIS_API ExchangeRequest {
  /// Without it the call fails with `json::Error`, and nothing is sent.
  std::optional<std::string> Code{};

  static constexpr auto kFields = std::tuple{json::Field("code", &ExchangeRequest::Code).Required()};
};

struct ORVALIS_API ExchangeReply {
  Guid Id{};
  std::optional<std::string> Content{};

  static constexpr auto kFields = std::tuple{json::Field("id", &ExchangeReply::Id).NoNull(),
                                             json::Field("content", &ExchangeReply::Content).Optional()};
};

/// Redeems gift codes. It tries even when the device reports no network.
class ORVALIS_API GiftCodeClient : public Services::ServiceClient {
 public:
  GiftCodeClient(std::string baseUrl, std::shared_ptr<http::Client> httpClient);

  virtual Task<ExchangeReply> ExchangeAsync(std::optional<ExchangeRequest> body, std::stop_token stop = {});
};

}  // namespace Orvalis::GiftCode::V1
