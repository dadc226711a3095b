#pragma once

#include <filesystem>
#include <string>

#include "sandbox/backend/accounts/account_book.h"
#include "sandbox/backend/accounts/account_pages.h"
#include "sandbox/backend/accounts/identity_checks.h"
#include "sandbox/backend/accounts/inboxes.h"
#include "sandbox/backend/accounts/user_auth.h"
#include "sandbox/backend/accounts/user_profile.h"
#include "sandbox/backend/patch_host.h"
#include "sandbox/backend/services/access_tokens.h"
#include "sandbox/backend/services/agreements.h"
#include "sandbox/backend/services/announcements.h"
#include "sandbox/backend/services/configuration.h"
#include "sandbox/backend/services/distros.h"
#include "sandbox/backend/services/functions.h"
#include "sandbox/backend/services/gift_codes.h"
#include "sandbox/backend/services/mail.h"
#include "sandbox/backend/services/questionnaires.h"
#include "sandbox/backend/site.h"

namespace Orvalis::sandbox {

/// The game's backend, over HTTPS on loopback with a root of its own. It serves from construction and may be used from
/// any thread.
///
///     backend.GiftCodes.Add("SPRING", "100 gems");
///     backend.Server().Once("/Time/UtcNow", Fault::StallMidBody);
class Backend {
 public:
  static constexpr const char* kHost = "api.orvalis.test";
  static constexpr const char* kUrl = "https://api.orvalis.test/";
  /// The account web site, which the same server answers.
  static constexpr const char* kAccountHost = "account.orvalis.test";
  /// What `KeepAccountsIn` keeps in its folder.
  static constexpr const char* kAccountsFile = "accounts.json";
  static constexpr const char* kSessionsFile = "sessions.txt";

  /// `clock` must outlive the backend. A host that pins the root makes it first, and hands it in.
  explicit Backend(const Clock& clock, Authority root = Authority());
  ~Backend() { site_.Close(); }

  /// Makes the current runtime trust `Root()` and find `kHost` here. A new runtime needs it again.
  void Connect();

  /// Lets accounts and sessions outlive the process, so that a game's next run can renew its session. Call it before
  /// there are any. Throws if what `folder` holds is damaged.
  void KeepAccountsIn(const std::filesystem::path& folder);

  const Authority& Root() const { return root_; }
  const Identity& Certificate() const { return certificate_; }

  /// To see the requests, script a fault or add a page.
  sandbox::Server& Server() { return site_.Server(); }
  sandbox::Sessions& Sessions() { return site_.Sessions(); }

 private:
  const Authority root_;
  const Identity certificate_ = root_.Issue({kHost, kAccountHost});
  Site site_;

 public:
  AccessTokenService AccessTokens{site_};
  AgreementService Agreements{site_, std::string("https://") + kHost};
  AnnouncementService Announcements{site_};
  ConfigurationService Configuration{site_};
  DistroService Distros{site_};
  FunctionService Functions{site_};
  GiftCodeService GiftCodes{site_};
  MailboxService Mail{site_};
  QuestionnaireService Questionnaires{site_};

  /// The content network of the patches, at `kUrl` + "cdn/".
  PatchHost Patches{site_.Server(), "/cdn"};

  AccountBook Accounts{site_};
  sandbox::Inboxes Inboxes{site_};
  IdentityCheckService IdentityChecks{site_};
  sandbox::AccountPages AccountPages{site_.Server()};

 private:
  AuthEndpoints userAuth_{site_, Accounts, Inboxes};
  ProfileEndpoints userProfile_{site_, Accounts, Inboxes};
};

}  // namespace Orvalis::sandbox
