#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "sandbox/backend/accounts/account.h"
#include "sandbox/backend/site.h"

namespace Orvalis::sandbox {

/// Every account. Tests and the sample use it for what an operator or the account web site would do:
///
///     const auto uid = backend.Accounts.Add({.Phone = "13800138000"}, "secret-1");
///     backend.Accounts.Ban(uid, 24h, "Cheating");
///
/// Whatever takes a `uid` throws `std::out_of_range` for an unknown one.
class AccountBook {
 public:
  /// How long an account whose deletion was asked for can still be reactivated.
  static constexpr TimeSpan kDeletionPeriod = TimeSpan::FromDays(15);

  explicit AccountBook(Site& site) : site_(site) {}

  /// Takes over the accounts in `file`, if it exists, and writes every change there.
  void KeepIn(std::filesystem::path file);

  /// Gives the account its `Uid`, which it yields, and its `CreatedAt`. With no password only its channels log in.
  /// Uids are given in order from 100001, and never twice. Prints its uid and how it signs in on standard output:
  ///
  ///     [New account] uid 100001, kind Phone
  std::int64_t Add(Account account, const std::string& password = "");
  void Edit(std::int64_t uid, const std::function<void(Account&)>& change);

  Account Get(std::int64_t uid) const;
  /// By phone number, e-mail address or name. A deleted account is not found.
  std::optional<Account> Find(const std::string& login) const;
  std::optional<Account> FindByChannel(const std::string& kind, const std::string& id) const;

  /// Refuses logins and renewals for that long. A length of 0 lifts the ban.
  void Ban(std::int64_t uid, TimeSpan length, const std::string& reason = "");
  /// Ends the account's sessions, and deletes it after `kDeletionPeriod`.
  void RequestDeletion(std::int64_t uid);
  bool IsDeleted(std::int64_t uid) const;

 private:
  std::optional<Account> FindIf(const std::function<bool(const Account&)>& matches) const;
  std::int64_t Now() const { return site_.Now().ToUnixTimeSeconds(); }
  void Save() const;

  Site& site_;
  std::filesystem::path file_;
  /// Deleted accounts stay, so that no uid is given out twice.
  std::map<std::int64_t, Account> accounts_;
};

}  // namespace Orvalis::sandbox
