/*
 * Lets players log in, register, reset a password and take back a request for deletion. The logins
 * and the registration by phone end in `Admit`, the one place that refuses banned or deactivated
 * accounts and opens a session. Registration and reset by e-mail only send a link, and the real
 * change happens when that link is followed. A refusal is thrown as a `Refusal`, which leaves the
 * steps after it undone.
 */
#include "sandbox/backend/accounts/user_auth.h"

#include <functional>

#include "sandbox/backend/accounts/wire.h"
#include "sandbox/backend/call.h"

namespace Orvalis::sandbox {
namespace {

// Registrations and resets count their errors in their own way.
constexpr int kAlreadyRegistered = 1;
// The same number as `kAlreadyRegistered`, with the opposite meaning: this one answers resets, the
// other registrations.
constexpr int kNotRegistered = 1;
constexpr int kInvalidArgument = 2;
constexpr int kWrongResetCode = 3;

// What the "type" of a request for a code may be.
constexpr int kByEmail = 1;
constexpr int kByPhone = 2;

}  // namespace

AuthEndpoints::AuthEndpoints(Site& site, AccountBook& accounts, Inboxes& inboxes)
    : site_(site), accounts_(accounts), inboxes_(inboxes) {
  const auto serve = [&](const std::string& name, auto handler) {
    // Anyone may call these, as they come before there is a session. The routes keep `this`, so
    // the endpoints must outlive the site's use of them.
    site.On("POST", "/UserAuth/" + name, Access::Anyone, std::bind_front(handler, this));
  };
  serve("Login", &AuthEndpoints::LogIn);
  serve("Password", &AuthEndpoints::LogInByPassword);
  serve("GooglePlayLogin", &AuthEndpoints::LogInByGooglePlay);
  serve("GooglePlay", &AuthEndpoints::LogInByGooglePlay);
  serve("RegisterByPhone", &AuthEndpoints::RegisterByPhone);
  serve("RegisterByEmail", &AuthEndpoints::RegisterByEmail);
  serve("SendVerificationCode", &AuthEndpoints::SendCode);
  serve("ValidateVerificationCode", &AuthEndpoints::ValidateCode);
  serve("ResetPasswordByPhone", &AuthEndpoints::ResetPasswordByPhone);
  serve("ResetPasswordByEmail", &AuthEndpoints::ResetPasswordByEmail);
  serve("CancelDeactivationRequest", &AuthEndpoints::Reactivate);
}

Reply AuthEndpoints::LogIn(const Call& call) {
  // One route takes both forms: without a "credential" the body is read as an account and a
  // password.
  if (!call.Body.contains("credential")) return LogInByPassword(call);
  const std::string kind = call.Text("loginType");
  if (kind == "Guest") return LogInAsGuest(call);
  return LogInByChannel(kind, ChannelUserOf(ParseCredential(call.Text("credential"))));
}

Reply AuthEndpoints::LogInByPassword(const Call& call) {
  // `Find` passes over deleted accounts, so they answer here like unknown ones.
  const std::optional<Account> account = accounts_.Find(call.Text("account"));
  if (!account) throw Refusal{Refusal::kNotFound, "no such account"};
  if (!account->HasPassword(call.Text("password"))) throw Refusal{login_error::kUnauthenticated, "wrong password"};
  return Admit(*account, "", false);
}

// A guest is known by the id of an earlier login and, without one, by the device.
Reply AuthEndpoints::LogInAsGuest(const Call& call) {
  const boost::json::object credential = ParseCredential(call.Text("credential"));
  // Looks under "Guest" as it stands, while `LogInByChannel` stores under `ChannelKey(kind)`: the
  // two must agree, or the id of an earlier login finds nothing.
  if (const auto known = accounts_.FindByChannel("Guest", TextIn(credential, "guestId"))) {
    return Admit(*known, "Guest", false);
  }
  const std::string device = TextIn(credential, "UniqueId");
  if (device.empty()) throw Refusal{login_error::kInvalidArgument, "the credential names no device"};
  // The id depends on the device alone, so a second login from the same device reaches the account
  // that the first one made.
  return LogInByChannel("Guest", ChannelUser{"guest-" + Fingerprint(device).substr(0, 12)});
}

Reply AuthEndpoints::LogInByChannel(const std::string& kind, const std::optional<ChannelUser>& user) {
  if (!user) throw Refusal{login_error::kUnauthenticated, "the channel does not know this credential"};
  // A channel user whose account has been deleted is not found here and gets a new account below.
  if (const auto known = accounts_.FindByChannel(ChannelKey(kind), user->Id)) return Admit(*known, kind, false);
  // `Add` yields only the uid, so the account is read back to have its `Uid` and `CreatedAt`
  // filled in.
  return Admit(accounts_.Get(accounts_.Add({.Channels = {{ChannelKey(kind), *user}}})), kind, true);
}

Reply AuthEndpoints::LogInByGooglePlay(const Call& call) {
  return LogInByChannel("GooglePlay", ChannelUserOf(call.Body));
}

Reply AuthEndpoints::Admit(const Account& account, const std::string& kind, bool isNew) {
  // Comes first, so that a banned account gets no token for its reactivation.
  RefuseIfBanned(account, site_);
  if (account.DeactivatedAt != 0) {
    const std::string token = NewToken();
    // Each refused login adds a token, and the earlier ones stay good until used.
    reactivationTokens_[token] = account.Uid;
    throw Refusal{login_error::kDeactivating, "the account awaits deletion", {{"cancelDeactivationToken", token}}};
  }
  // The session opens only now, after both refusals, so a refused login leaves none behind.
  boost::json::object reply = LoginReplyOf(account, kind, site_.Sessions().Open(account.Uid), site_);
  reply["isNewUser"] = isNew;
  return Ok(reply);
}

Reply AuthEndpoints::RegisterByPhone(const Call& call) {
  const std::string phone = TextIn(call.Body, "phone");
  const std::string password = TextIn(call.Body, "password");
  CheckRegistration(phone, IsPhoneNumber(phone), password);
  // Spends the code, so it comes after the other checks: a player refused for a short password can
  // try again with the same code.
  if (!inboxes_.UseCode(phone, TextIn(call.Body, "verification_code"))) throw Refusal{kInvalidArgument, "wrong code"};
  return Admit(accounts_.Get(accounts_.Add({.Phone = phone}, password)), "", true);
}

Reply AuthEndpoints::RegisterByEmail(const Call& call) {
  const std::string email = TextIn(call.Body, "email");
  const std::string password = TextIn(call.Body, "password");
  CheckRegistration(email, IsEmailAddress(email), password);
  // Copies the address and password, as the call is over by the time the link is followed. No
  // account exists until then.
  inboxes_.SendLink(email, "complete your registration", [=, this] {
    // Looked up again, since the address may have been registered after the mail went out.
    if (!accounts_.Find(email)) accounts_.Add({.Email = email}, password);
  });
  return Reply{200};
}

Reply AuthEndpoints::SendCode(const Call& call) {
  const std::string address = call.Text("account");
  const std::int64_t kind = call.Number("type");
  // The type and the form of the address must agree: type 1 with a phone number is refused before
  // anything is sent.
  const bool isReachable =
      (kind == kByEmail && IsEmailAddress(address)) || (kind == kByPhone && IsPhoneNumber(address));
  if (!isReachable) throw Refusal{Refusal::kInvalidInput, "no address of that kind"};
  inboxes_.SendCode(address);
  return Reply{200};
}

// The code stays valid, for the registration that follows.
Reply AuthEndpoints::ValidateCode(const Call& call) {
  if (!inboxes_.IsValidCode(call.Text("account"), call.Text("code")))
    throw Refusal{Refusal::kInvalidInput, "wrong code"};
  return Reply{200};
}

Reply AuthEndpoints::ResetPasswordByPhone(const Call& call) {
  const std::string phone = TextIn(call.Body, "phone");
  const std::string password = TextIn(call.Body, "password");
  // Checked before the code is used up, as with a registration.
  const std::int64_t uid = CheckReset(phone, password);
  if (!inboxes_.UseCode(phone, TextIn(call.Body, "code"))) throw Refusal{kWrongResetCode, "wrong code"};
  ResetPassword(uid, password);
  return Reply{200};
}

Reply AuthEndpoints::ResetPasswordByEmail(const Call& call) {
  const std::string email = TextIn(call.Body, "email");
  const std::string password = TextIn(call.Body, "password");
  const std::int64_t uid = CheckReset(email, password);
  // The old password holds until the link is followed. The uid is fixed now, so the link changes
  // this account even if its address has changed since.
  inboxes_.SendLink(email, "confirm your new password", [=, this] { ResetPassword(uid, password); });
  return Reply{200};
}

Reply AuthEndpoints::Reactivate(const Call& call) {
  // Taking the token out spends it, even if the account turns out to be deleted and the call is
  // refused.
  const auto token = reactivationTokens_.extract(call.Text("deactivationToken"));
  if (!token || accounts_.IsDeleted(token.mapped())) throw Refusal{login_error::kInvalidArgument, "the token is void"};
  // With 0 the account counts as never deactivated, and `Admit` lets it in. No session opens here,
  // so the player has to log in again.
  accounts_.Edit(token.mapped(), [](Account& account) { account.DeactivatedAt = 0; });
  return Reply{200};
}

void AuthEndpoints::CheckRegistration(const std::string& address, bool isWellFormed,
                                      const std::string& password) const {
  // The form is checked before the book is searched, so a malformed address gets this error even
  // if it is registered.
  if (!isWellFormed || !IsAcceptablePassword(password)) throw Refusal{kInvalidArgument, "bad address or password"};
  if (accounts_.Find(address)) throw Refusal{kAlreadyRegistered, "already registered"};
}

std::int64_t AuthEndpoints::CheckReset(const std::string& address, const std::string& password) const {
  const std::optional<Account> account = accounts_.Find(address);
  if (!account) throw Refusal{kNotRegistered, "no such account"};
  if (!IsAcceptablePassword(password)) throw Refusal{kInvalidArgument, "the password is too short"};
  return account->Uid;
}

void AuthEndpoints::ResetPassword(std::int64_t uid, const std::string& password) {
  accounts_.Edit(uid, [&](Account& account) { account.SetPassword(password); });
  // Ends the sessions opened under the old password, so that everyone has to log in with the new
  // one.
  site_.Sessions().CloseAllOf(uid);
}

}  // namespace Orvalis::sandbox
