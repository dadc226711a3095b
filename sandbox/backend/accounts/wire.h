#pragma once

#include <boost/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "sandbox/backend/accounts/account.h"
#include "sandbox/backend/site.h"

// What the sources of the user-auth and user-profile services share.
namespace Orvalis::sandbox {

/// The error numbers of logins and renewals.
namespace login_error {
constexpr int kInvalidArgument = 10000;
constexpr int kUnauthenticated = 10001;
constexpr int kBanned = 10004;
constexpr int kDeactivating = 10018;
}  // namespace login_error

bool IsPhoneNumber(std::string_view text);
bool IsEmailAddress(std::string_view text);
bool IsAcceptablePassword(std::string_view text);

/// Empty if the text is no JSON object.
boost::json::object ParseCredential(std::string_view text);

/// Whom a channel's credential names, by its "uid", "ChannelUid" or "identityToken". The sandbox has no channel's
/// server to ask, so it believes any credential that has one of them.
std::optional<ChannelUser> ChannelUserOf(const boost::json::object& credential);

/// The key in `Account::Channels` for a kind of login. Both Google kinds share one.
std::string ChannelKey(const std::string& kind);

void RefuseIfBanned(const Account& account, const Site& site);

boost::json::object ProfileOf(const Account& account);

/// A login reply without "isNewUser". It has a "nativeUser" if the account has a channel of that `kind`.
boost::json::object LoginReplyOf(const Account& account, const std::string& kind, const std::string& token, Site& site);

}  // namespace Orvalis::sandbox
