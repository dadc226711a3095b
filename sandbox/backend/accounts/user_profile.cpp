#include "sandbox/backend/accounts/user_profile.h"

#include <functional>
#include <utility>

#include "sandbox/backend/accounts/wire.h"
#include "sandbox/backend/call.h"

namespace Orvalis::sandbox {
namespace {

namespace update_error {
constexpr int kMissingCode = 1;
constexpr int kMissingPassword = 2;
constexpr int kInvalidAccountType = 3;
constexpr int kWrongCode = 4;
constexpr int kWrongPassword = 5;
constexpr int kAlreadySet = 7;
constexpr int kAlreadyTaken = 8;
}  // namespace update_error

namespace bind_error {
constexpr int kAlreadyExists = 0;
constexpr int kUnauthenticated = 2;
constexpr int kInvalidArgument = 3;
}  // namespace bind_error

constexpr int kNothingToInspect = 0;

std::optional<ChannelUser> UserInCredential(const Call& call) {
  return ChannelUserOf(ParseCredential(TextIn(call.Body, "credential")));
}

boost::json::object ObjectIn(const Call& call, const char* key) {
  const boost::json::value* member = call.Body.if_contains(key);
  return member && member->is_object() ? member->get_object() : boost::json::object();
}

/// The first of the game's grant types by which the account can log in as a guest or a channel's user.
std::string GrantedChannel(const Call& call, const Account& account) {
  const boost::json::value* kinds = call.Body.if_contains("grantTypes");
  if (!kinds) return "";
  for (const boost::json::value& kind : kinds->as_array()) {
    if (std::string name(kind.as_string()); account.Channels.contains(ChannelKey(name))) return name;
  }
  return "";
}

}  // namespace

ProfileEndpoints::ProfileEndpoints(Site& site, AccountBook& accounts, Inboxes& inboxes)
    : site_(site), accounts_(accounts), inboxes_(inboxes) {
  const auto serve = [&](const std::string& name, Site::Handler handler) {
    site.On("POST", "/UserProfile/" + name, Access::Anyone, std::move(handler));
  };
  serve("Logout", std::bind_front(&ProfileEndpoints::LogOut, this));
  serve("GetUserProfile", std::bind_front(&ProfileEndpoints::Read, this));
  serve("UpdatePasswordAuthInfo", std::bind_front(&ProfileEndpoints::Update, this));

  serve("Inspect", [this](const Call& call) { return Inspect(call.Text("inspectType"), UserInCredential(call)); });
  serve("InspectWithGooglePlay", [this](const Call& call) { return Inspect("Google", ChannelUserOf(call.Body)); });
  serve("InspectWithAppleId", [this](const Call& call) { return Inspect("Apple", ChannelUserOf(call.Body)); });

  serve("Bind",
        [this](const Call& call) { return Ok(ProfileOf(Bind(call, call.Text("bindType"), UserInCredential(call)))); });
  serve("BindingWithGooglePlay", [this](const Call& call) {
    return Ok(ProfileOf(Bind(call, "Google", ChannelUserOf(call.Body))).at("googlePlay"));
  });
  serve("BindingWithAppleId",
        [this](const Call& call) { return Ok(ProfileOf(Bind(call, "Apple", ChannelUserOf(call.Body))).at("apple")); });
}

Reply ProfileEndpoints::LogOut(const Call& call) {
  SignedIn(call, login_error::kUnauthenticated);
  site_.Sessions().Close(call.Token);
  return Ok(boost::json::object());
}

Reply ProfileEndpoints::Read(const Call& call) {
  const Account account = SignedIn(call, login_error::kUnauthenticated);
  RefuseIfBanned(account, site_);
  return Ok(LoginReplyOf(account, GrantedChannel(call, account), call.Token, site_));
}

Reply ProfileEndpoints::Update(const Call& call) {
  Account account = SignedIn(call, login_error::kUnauthenticated);
  const boost::json::object input = ObjectIn(call, "updateInput");
  const boost::json::object proof = ObjectIn(call, "doubleCheck");
  if (TextIn(proof, "password").empty()) throw Refusal{update_error::kMissingPassword, "the password is required"};
  if (!account.HasPassword(TextIn(proof, "password"))) throw Refusal{update_error::kWrongPassword, "wrong password"};

  if (const std::string phone = TextIn(input, "phone"); IsPhoneNumber(phone)) {
    ClaimAddress(account, phone, TextIn(proof, "verificationCode"));
    account.Phone = phone;
  } else if (const std::string email = TextIn(input, "email"); IsEmailAddress(email)) {
    ClaimAddress(account, email, TextIn(proof, "verificationCode"));
    account.Email = email;
  } else if (const std::string password = TextIn(input, "password"); IsAcceptablePassword(password)) {
    account.SetPassword(password);
  } else {
    throw Refusal{update_error::kInvalidAccountType, "nothing that could be changed"};
  }
  accounts_.Edit(account.Uid, [&](Account& stored) { stored = account; });
  return Ok(LoginReplyOf(account, "", call.Token, site_));
}

void ProfileEndpoints::ClaimAddress(const Account& account, const std::string& address, const std::string& code) {
  if (const auto owner = accounts_.Find(address)) {
    throw Refusal{owner->Uid == account.Uid ? update_error::kAlreadySet : update_error::kAlreadyTaken,
                  "already in use"};
  }
  if (code.empty()) throw Refusal{update_error::kMissingCode, "the code is required"};
  if (!inboxes_.UseCode(address, code)) throw Refusal{update_error::kWrongCode, "wrong code"};
}

Reply ProfileEndpoints::Inspect(const std::string& kind, const std::optional<ChannelUser>& user) const {
  if (!user) throw Refusal{kNothingToInspect, "the channel does not know this credential"};
  return Ok(boost::json::object{{"ok", accounts_.FindByChannel(ChannelKey(kind), user->Id).has_value()}});
}

Account ProfileEndpoints::Bind(const Call& call, const std::string& kind, const std::optional<ChannelUser>& user) {
  const Account account = SignedIn(call, bind_error::kUnauthenticated);
  const std::string key = ChannelKey(kind);
  if (!user) throw Refusal{bind_error::kInvalidArgument, "the channel does not know this credential"};
  if (account.Channels.contains(key) || accounts_.FindByChannel(key, user->Id)) {
    throw Refusal{bind_error::kAlreadyExists, "already bound"};
  }
  accounts_.Edit(account.Uid, [&](Account& stored) { stored.Channels[key] = *user; });
  return accounts_.Get(account.Uid);
}

Account ProfileEndpoints::SignedIn(const Call& call, int error) const {
  if (call.Token.empty()) throw Refusal{error, "no valid session", {}, 401};
  return accounts_.Get(call.Uid);
}

}  // namespace Orvalis::sandbox
