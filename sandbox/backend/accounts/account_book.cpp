/*
 * Keeps the accounts in a map by uid and, once `KeepIn` has named a file, writes the whole map
 * there as JSON after each change. Changes go through `Add` and `Edit`, which hold the site's lock
 * from the change to the end of `Save`. Lookups hand out copies, so altering a found account has
 * no effect on the book. The searches pass over accounts whose deletion period has run out, while
 * `Get` and `Edit` still reach them.
 */
#include "sandbox/backend/accounts/account_book.h"

#include <boost/json.hpp>
#include <fmt/core.h>

#include <cstdio>
#include <utility>

#include "orvalis/base/io/file.h"

namespace Orvalis::sandbox {
namespace {

constexpr std::int64_t kFirstUid = 100001;

/// How the account signs in, as the wire spells it; never who it is, which is the player's secret.
std::string KindOf(const Account& account) {
  // The first that is set wins, and among channels the first in the map's order: an account with
  // "Steam" and "Google" shows as "Google".
  if (!account.Phone.empty()) return "Phone";
  if (!account.Email.empty()) return "Email";
  if (!account.Channels.empty()) return account.Channels.begin()->first;
  return account.Name.empty() ? "None" : "Name";
}

boost::json::object Stored(const Account& account) {
  boost::json::object channels;
  for (const auto& [kind, user] : account.Channels) channels[kind] = {{"id", user.Id}, {"name", user.Name}};
  return {{"uid", account.Uid},
          {"createdAt", account.CreatedAt},
          {"name", account.Name},
          {"phone", account.Phone},
          {"email", account.Email},
          {"passwordDigest", account.PasswordDigest},
          {"channels", channels},
          {"bannedUntil", account.BannedUntil},
          {"banReason", account.BanReason},
          {"deactivatedAt", account.DeactivatedAt}};
}

// The counterpart of `Stored`: the two must name the same keys. `at` throws for a missing one, so
// a new field needs a fallback here if files written without it are still to load.
Account Restored(const boost::json::value& stored) {
  const auto text = [](const boost::json::value& of, const char* key) { return std::string(of.at(key).as_string()); };
  Account account{.Uid = stored.at("uid").as_int64(),
                  .CreatedAt = stored.at("createdAt").as_int64(),
                  .Name = text(stored, "name"),
                  .Phone = text(stored, "phone"),
                  .Email = text(stored, "email"),
                  .PasswordDigest = text(stored, "passwordDigest"),
                  .BannedUntil = stored.at("bannedUntil").as_int64(),
                  .BanReason = text(stored, "banReason"),
                  .DeactivatedAt = stored.at("deactivatedAt").as_int64()};
  for (const auto& [kind, user] : stored.at("channels").as_object()) {
    account.Channels[kind] = {text(user, "id"), text(user, "name")};
  }
  return account;
}

}  // namespace

void AccountBook::KeepIn(std::filesystem::path file) {
  const auto lock = site_.Lock();
  // A file that does not exist yet reads as an empty array and adds no account.
  const boost::json::value stored = boost::json::parse(io::ReadTextFileIfExists(file).value_or("[]"));
  for (const boost::json::value& entry : stored.as_array()) accounts_[entry.at("uid").as_int64()] = Restored(entry);
  // Set last, so that a file that fails to parse leaves the book without one and no later `Save`
  // overwrites it.
  file_ = std::move(file);
}

std::int64_t AccountBook::Add(Account account, const std::string& password) {
  const auto lock = site_.Lock();
  // One past the highest uid: after 100001 and 100007 comes 100008. This relies on no account ever
  // leaving the map.
  account.Uid = accounts_.empty() ? kFirstUid : accounts_.rbegin()->first + 1;
  account.CreatedAt = Now();
  // Must follow the `Uid`, which goes into the digest: a digest made with another uid would never
  // match again.
  if (!password.empty()) account.SetPassword(password);
  accounts_[account.Uid] = account;
  Save();
  // Beside the codes that the inboxes print, so that a developer can address a letter to the player.
  fmt::print("[New account] uid {}, kind {}\n", account.Uid, KindOf(account));
  std::fflush(stdout);
  return account.Uid;
}

void AccountBook::Edit(std::int64_t uid, const std::function<void(Account&)>& change) {
  const auto lock = site_.Lock();
  // `change` runs under the lock on the stored account itself. It must leave `Uid` alone, which is
  // both the map's key and part of the password digest.
  change(accounts_.at(uid));
  Save();
}

Account AccountBook::Get(std::int64_t uid) const {
  const auto lock = site_.Lock();
  return accounts_.at(uid);
}

std::optional<Account> AccountBook::Find(const std::string& login) const {
  // An empty text marks a missing field, so an empty login would match the first account without a
  // phone, address or name.
  if (login.empty()) return std::nullopt;
  return FindIf([&](const Account& account) {
    return account.Phone == login || account.Email == login || account.Name == login;
  });
}

std::optional<Account> AccountBook::FindByChannel(const std::string& kind, const std::string& id) const {
  return FindIf(
      [&](const Account& account) { return account.Channels.contains(kind) && account.Channels.at(kind).Id == id; });
}

void AccountBook::Ban(std::int64_t uid, TimeSpan length, const std::string& reason) {
  Edit(uid, [&](Account& account) {
    account.BannedUntil = (site_.Now() + length).ToUnixTimeSeconds();
    account.BanReason = reason;
  });
}

void AccountBook::RequestDeletion(std::int64_t uid) {
  Edit(uid, [&](Account& account) { account.DeactivatedAt = Now(); });
  site_.Sessions().CloseAllOf(uid);
}

bool AccountBook::IsDeleted(std::int64_t uid) const {
  const std::int64_t requested = Get(uid).DeactivatedAt;
  // Without the test for 0, accounts that never asked would count as deleted. A request at 1000000
  // takes effect at 2296000, which is 15 days of 86400 seconds later.
  return requested != 0 && requested <= (site_.Now() - kDeletionPeriod).ToUnixTimeSeconds();
}

std::optional<Account> AccountBook::FindIf(const std::function<bool(const Account&)>& matches) const {
  // `IsDeleted` takes the lock again through `Get`, so it has to be one that the same thread can
  // take twice. If several accounts match, the lowest uid wins.
  const auto lock = site_.Lock();
  for (const auto& [uid, account] : accounts_) {
    if (matches(account) && !IsDeleted(uid)) return account;
  }
  return std::nullopt;
}

void AccountBook::Save() const {
  // Without a file the accounts live in memory only.
  if (file_.empty()) return;
  boost::json::array stored;
  for (const auto& [uid, account] : accounts_) stored.push_back(Stored(account));
  io::ReplaceFile(file_, boost::json::serialize(stored), io::FileAccess::OwnerOnly);
}

}  // namespace Orvalis::sandbox
