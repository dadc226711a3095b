/*
 * Answers identity checks, play sessions, playing time and purchases, and keeps what it learns in
 * one dossier per uid. Each route goes through `serve`, which hands the handler the caller's
 * dossier, so the handlers need no lookup of their own. A passed check stores its reply as JSON
 * text, which the routes that ask for an identity repeat unchanged. `Of` gives a copy of a
 * dossier, for a look from outside the routes.
 */
#include "sandbox/backend/accounts/identity_checks.h"

#include <optional>
#include <string_view>

#include "sandbox/backend/call.h"

namespace Orvalis::sandbox {
namespace {

using Dossier = IdentityCheckService::Dossier;

/// None unless the 18 characters end in their ISO 7064 check digit and hold a real date.
std::optional<DateTime> BirthdayOn(const std::string& card) {
  // The first 17 must be digits and only the last may be something else, such as "X". With digits
  // throughout, the search gives `npos`, which is above 17 and passes.
  if (card.size() != 18 || card.find_first_not_of("0123456789") < 17) return std::nullopt;
  int sum = 0;
  // Doubling the running sum at each step weights every digit by a power of two, and the remainder
  // by 11 keeps it small. After the digits 1, 1, 0 it runs 2, 6, 1.
  for (const char digit : card.substr(0, 17)) sum = (sum + digit - '0') * 2 % 11;
  // The sum lies between 0 and 10 and picks the one character that may end the card: 0 calls for
  // "1", 2 for "X".
  if (card.back() != std::string_view("10X98765432")[sum]) return std::nullopt;
  // The date sits in the 7th to 14th characters as year, month and day. With "19900230" there is
  // no such day, and so no birthday.
  return DateTime::TryCreate(std::stoi(card.substr(6, 4)), std::stoi(card.substr(10, 2)),
                             std::stoi(card.substr(12, 2)));
}

// `identity` is JSON text already and goes in without quotes, so it must be a complete object.
Reply Passed(const std::string& identity) { return Reply::Json(R"({"status":"PASS","user":)" + identity + "}"); }

Reply Known(const std::string& identity) {
  if (identity.empty()) throw Refusal{Refusal::kNotFound, "no identity", {}, 404};
  return Reply::Json(R"({"user":)" + identity + "}");
}

Reply Validate(const Call& call, Dossier& dossier) {
  const std::string card = call.Text("idcard");
  const std::string name = call.Text("name");
  const std::optional<DateTime> birthday = BirthdayOn(card);
  // A rejection is an ordinary reply, not a `Refusal`, and leaves the identity of an earlier check
  // in place.
  if (!birthday) return Ok(boost::json::object{{"status", "REJECT"}, {"user", nullptr}});
  // The 17th digit tells the gender, odd for "M", and the leading digits the region: a card that
  // begins with "1101" gives the province "11" and the city "1101". `changes` is the count before
  // this check, so the first pass says 0.
  dossier.Identity = boost::json::serialize(
      boost::json::object{{"name", name},
                          {"gender", (card[16] - '0') % 2 == 1 ? "M" : "F"},
                          {"birthday", DateTimeOffset(*birthday, TimeSpan()).ToUnixTimeSeconds()},
                          {"province", card.substr(0, 2)},
                          {"city", card.substr(0, 4)},
                          {"status", "PASS"},
                          {"changes", dossier.PassedChecks++}});
  return Passed(dossier.Identity);
}

Reply ValidateVn(const Call& call, Dossier& dossier, DateTimeOffset now) {
  // Here the birthday is what the caller states, with no card to derive it from, and no value
  // leads to a rejection.
  boost::json::object identity{{"birthday", call.Number("birthday")},
                               {"agreeTermTime", call.Number("agreeTermTime")},
                               {"registrationTime", now.ToUnixTimeSeconds()},
                               {"ip", call.Http.LocalAddress}};
  for (const char* key :
       {"userName", "fullName", "address", "email", "phoneNumber", "identifyNumber", "deviceRegister"}) {
    identity[key] = call.Text(key);
  }
  dossier.VnIdentity = boost::json::serialize(identity);
  return Passed(dossier.VnIdentity);
}

Reply NotifySession(const Call& call, Dossier& dossier) {
  const std::string type = call.Text("type");
  if (type == "SessionBegin") {
    // Beginning an open session again changes nothing, as the ids form a set. Ending one removes
    // it, so a second end of the same session is refused.
    dossier.OpenSessions.insert(call.Text("sessionid"));
  } else if (type != "SessionEnd" || dossier.OpenSessions.erase(call.Text("sessionid")) == 0) {
    throw Refusal{Refusal::kInvalidInput, "neither the begin of a session nor the end of an open one"};
  }
  return Reply{200};
}

Reply HeartBeat(const Call& call, Dossier& dossier) {
  if (!dossier.OpenSessions.contains(call.Text("sessionid"))) throw Refusal{Refusal::kNotFound, "no such session"};
  return Reply{200};
}

}  // namespace

IdentityCheckService::IdentityCheckService(Site& site) : site_(site) {
  // Looking up the dossier creates an empty one at a player's first call. The handler is copied
  // into the route, but `this` is kept as a pointer, so the service must outlive the site's use of
  // it.
  const auto serve = [&](const std::string& name, auto handler) {
    site.On("POST", "/Idcheck/" + name, Access::SignedIn,
            [=, this](const Call& call) { return handler(call, dossiers_[call.Uid]); });
  };
  serve("Validate", Validate);
  serve("ValidateVN", [this](const Call& call, Dossier& dossier) { return ValidateVn(call, dossier, site_.Now()); });
  serve("GetIdentity", [](const Call&, Dossier& dossier) { return Known(dossier.Identity); });
  serve("GetIdentityVN", [](const Call&, Dossier& dossier) { return Known(dossier.VnIdentity); });
  serve("NotifyUserSession", NotifySession);
  serve("SessionHeartBeat", HeartBeat);
  serve("LoginHistoryVN", [](const Call& call, Dossier& dossier) {
    dossier.LoginDevices.push_back(call.Text("deviceId"));
    return Reply{200};
  });
  serve("GameTimeReport", [](const Call& call, Dossier& dossier) {
    // Reports add up: 60 and then 30 seconds for one country make 90. A country starts at 0.
    dossier.SecondsPlayed[call.Text("country")] += call.Number("seconds");
    return Reply{200};
  });
  serve("GetGameTime", [](const Call& call, Dossier& dossier) {
    return Ok(boost::json::object{{"seconds", dossier.SecondsPlayed[call.Text("country")]}});
  });
  serve("ChangePurchasedAmount", [](const Call& call, Dossier& dossier) {
    // The amount is a change and not a new total: 30 and then 12 make 42.
    dossier.Purchased += call.Number("amount");
    return Reply{200};
  });
  serve("GetPurchasedAmount", [](const Call&, Dossier& dossier) {
    return Ok(boost::json::object{{"amount", static_cast<double>(dossier.Purchased)}});
  });
}

Dossier IdentityCheckService::Of(std::int64_t uid) {
  const auto lock = site_.Lock();
  // An unknown uid gets an empty dossier here, not an exception.
  return dossiers_[uid];
}

}  // namespace Orvalis::sandbox
