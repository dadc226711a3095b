#include "orvalis/account_clients/user/user_profile_client.h"

#include <utility>

#include "orvalis/account_clients/user/internal/account_rules.h"

namespace Orvalis::Services::UserAuthService {

UserProfileClient::UserProfileClient(std::string baseUrl, std::shared_ptr<http::Client> httpClient)
    : ServiceClient(std::move(baseUrl), std::move(httpClient), AccountRules()) {}

Task<LogoutReply> UserProfileClient::LogoutAsync(std::stop_token stop) {
  return Post<LogoutReply>("/UserProfile/Logout", stop);
}

Task<LoginReply> UserProfileClient::GetUserProfileAsync(std::optional<GetUserProfileWhereInput> body,
                                                        std::stop_token stop) {
  return Post<LoginReply>("/UserProfile/GetUserProfile", body, stop);
}

Task<LoginReply> UserProfileClient::UpdatePasswordAuthInfoAsync(std::optional<EditUserProfileArgs> body,
                                                                std::stop_token stop) {
  return Post<LoginReply>("/UserProfile/UpdatePasswordAuthInfo", body, stop);
}

Task<InspectResult> UserProfileClient::InspectAsync(std::optional<InspectArgs> body, std::stop_token stop) {
  return Post<InspectResult>("/UserProfile/Inspect", body, stop);
}

Task<InspectResult> UserProfileClient::InspectWithGooglePlayAsync(std::optional<GooglePlayLoginArgs> body,
                                                                  std::stop_token stop) {
  return Post<InspectResult>("/UserProfile/InspectWithGooglePlay", body, stop);
}

Task<InspectResult> UserProfileClient::InspectWithAppleIdAsync(std::optional<AppleLogin> body, std::stop_token stop) {
  return Post<InspectResult>("/UserProfile/InspectWithAppleId", body, stop);
}

Task<UserProfile> UserProfileClient::BindAsync(std::optional<BindArgs> body, std::stop_token stop) {
  return Post<UserProfile>("/UserProfile/Bind", body, stop);
}

Task<GooglePlayProfile> UserProfileClient::BindingWithGooglePlayAsync(std::optional<GooglePlayLoginArgs> body,
                                                                      std::stop_token stop) {
  return Post<GooglePlayProfile>("/UserProfile/BindingWithGooglePlay", body, stop);
}

Task<AppleProfile> UserProfileClient::BindingWithAppleIdAsync(std::optional<AppleLogin> body, std::stop_token stop) {
  return Post<AppleProfile>("/UserProfile/BindingWithAppleId", body, stop);
}

}  // namespace Orvalis::Services::UserAuthService
