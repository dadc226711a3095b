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

/// Reads and changes the account whose bearer token the HTTP client carries. It logs the status of each response.
class ORVALIS_API UserProfileClient : public ServiceClient {
 public:
  UserProfileClient(std::string baseUrl, std::shared_ptr<http::Client> httpClient);

  /// Ends the session whose token is set at the call, so a login may follow without waiting for it.
  virtual Task<LogoutReply> LogoutAsync(std::stop_token stop = {});

  virtual Task<LoginReply> GetUserProfileAsync(std::optional<GetUserProfileWhereInput> body, std::stop_token stop = {});
  virtual Task<LoginReply> UpdatePasswordAuthInfoAsync(std::optional<EditUserProfileArgs> body,
                                                       std::stop_token stop = {});

  /// These three ask about a store identity, and bind nothing.
  virtual Task<InspectResult> InspectAsync(std::optional<InspectArgs> body, std::stop_token stop = {});
  virtual Task<InspectResult> InspectWithGooglePlayAsync(std::optional<GooglePlayLoginArgs> body,
                                                         std::stop_token stop = {});
  virtual Task<InspectResult> InspectWithAppleIdAsync(std::optional<AppleLogin> body, std::stop_token stop = {});

  virtual Task<UserProfile> BindAsync(std::optional<BindArgs> body, std::stop_token stop = {});
  virtual Task<GooglePlayProfile> BindingWithGooglePlayAsync(std::optional<GooglePlayLoginArgs> body,
                                                             std::stop_token stop = {});
  virtual Task<AppleProfile> BindingWithAppleIdAsync(std::optional<AppleLogin> body, std::stop_token stop = {});
};

}  // namespace Orvalis::Services::UserAuthService
