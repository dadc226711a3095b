#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"
#include "orvalis/framework/singleton.h"
#include "orvalis/launcher/sdk/announcement_data.h"

namespace Orvalis::Services::Accounts {
class AccountSdk;
}  // namespace Orvalis::Services::Accounts

namespace Generated::OrvalisSdkClient {
class OrvalisService;
}  // namespace Generated::OrvalisSdkClient

namespace Orvalis {

/// The game's door to the backend: it starts the services, signs the player in and out and reads announcements.
///
///     co_await OrvalisSDK::Instance().Init();
///     OrvalisSDK::Instance().Login([] { EnterTheLobby(); });
///
/// `Init` comes first, and every operation but `LegalLogin` throws `InvalidOperationError` until it has completed.
/// Main thread only: from any other thread each operation throws `InvalidOperationError` at once, naming itself, and
/// does nothing, while `Init` gives a task failed so and starts nothing. What `Service` gives is declared in
/// orvalis_service.h, which a game that calls it includes.
class ORVALIS_API OrvalisSDK : public brinnet::Singleton<OrvalisSDK> {
 public:
  using OrvalisService = Generated::OrvalisSdkClient::OrvalisService;
  using AnnouncementData = Generated::OrvalisSdkClient::AnnouncementData;

  /// For `Instance`, which makes the one there is.
  OrvalisSDK();

  /// Starts the services in the device's language, Chinese, Traditional Chinese or else English, with the account
  /// module and its lower-right buttons hidden. Only the first call starts anything: later ones give its task, so a
  /// start that failed stays failed.
  Task<> Init();

  /// Signs the player in as the distribution's first grant says, then fetches the profile, and calls `loginCb` once
  /// someone is signed in: at once if someone is. A call while a sign-in is underway joins it, so that a second tap
  /// does not start another. A failed login calls nothing, and the account module tells the player; a failed profile
  /// request goes to the runtime's error sink.
  void Login(std::function<void()> loginCb = {});
  /// At once, without asking the player.
  void Logout();
  /// Whether a player is signed in, as far as the facade knows: a logout in the account module counts too.
  bool LegalLogin() const;
  /// The signed-in player's user id in decimal; empty when nobody is.
  const std::string& PlayerId() const;

  /// The account information view of the login window.
  void ShowAccountData();

  /// See `OrvalisService::FetchAnnouncements`.
  Task<std::vector<AnnouncementData>> FetchAnnouncements();
  /// Where the current patch lies; empty if the remote configuration does not say.
  Task<std::string> FetchServerDynamicConfig();

  /// Null until `Init` has completed.
  const std::shared_ptr<OrvalisService>& Service() const;

 private:
  struct State {
    std::string PlayerId;
    /// Whether a sign-in is underway, and who waits for it.
    bool SigningIn = false;
    std::vector<std::function<void()>> Waiting;
    std::optional<Task<>> Started;
    std::shared_ptr<OrvalisService> Service;
  };

  static Task<> Start(std::shared_ptr<State> state, std::string language);
  static Task<> SignIn(std::shared_ptr<State> state, std::shared_ptr<Services::Accounts::AccountSdk> accounts);

  const OrvalisService& StartedService() const;
  const std::shared_ptr<Services::Accounts::AccountSdk>& Accounts() const;

  const std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace Orvalis
