#pragma once

#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "orvalis/account_clients/user/replies.h"
#include "orvalis/account_clients/user/requests.h"
#include "orvalis/base/api.h"
#include "orvalis/service_clients/pipeline/service_client.h"

namespace Orvalis::Services::UserAuthService {

/// Signs players up and in. It logs the status of each response. On a device without a network it fails as the server
/// would, with the status 400 and `LoginErrorKind::NetworkUnavailable`.
class ORVALIS_API UserAuthClient : public ServiceClient {
 public:
  UserAuthClient(std::string baseUrl, std::shared_ptr<http::Client> httpClient);

  /// A refusal is a `LoginErrorKind`. That of a ban has the details "timeLeft" and "uid".
  virtual Task<LoginReply> LoginAsync(std::optional<LoginArgs> body, std::stop_token stop = {});
  virtual Task<LoginReply> PasswordAsync(std::optional<PasswordLogin> body, std::stop_token stop = {});
  virtual Task<LoginReply> GooglePlayLoginAsync(std::optional<GooglePlayLoginArgs> body, std::stop_token stop = {});
  virtual Task<LoginReply> GooglePlayAsync(std::optional<GooglePlayLoginArgs> body, std::stop_token stop = {});

  virtual Task<LoginReply> RegisterByPhoneAsync(std::optional<RegisterByPhoneArgs> body, std::stop_token stop = {});
  virtual Task<> ResetPasswordByPhoneAsync(std::optional<ResetPasswordByPhoneArgs> body, std::stop_token stop = {});

  /// These two only send a mail, whose link the player has to follow.
  virtual Task<> RegisterByEmailAsync(std::optional<RegisterByEmailArgs> body, std::stop_token stop = {});
  virtual Task<> ResetPasswordByEmailAsync(std::optional<ResetPasswordByEmailArgs> body, std::stop_token stop = {});

  virtual Task<> SendVerificationCodeAsync(std::optional<SendVerificationCodeArgs> body, std::stop_token stop = {});
  virtual Task<> ValidateVerificationCodeAsync(std::optional<VerifyCodeArgs> body, std::stop_token stop = {});

  /// Reactivates an account that awaits deletion. It does not log in.
  virtual Task<> CancelDeactivationRequestAsync(std::optional<CancelDeactivationRequestArgs> body,
                                                std::stop_token stop = {});
};

}  // namespace Orvalis::Services::UserAuthService
