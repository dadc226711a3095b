/*
 * Gives the privacy tests a booted game, a player who can click in it and an agreement client that
 * its helpers share. The constructor boots with the privacy switch on and the Chinese consent, and
 * a test or derived fixture may call Boot again for other settings. Boot publishes the consent on
 * the sandbox backend and passes the resulting record to the channel. It gives the manager no
 * clients, so tests that open pages or download agreements call Wire after it.
 */
#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <string>

#include "orvalis/base/io/file.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/service_core/privacy/agreement_client.h"
#include "orvalis/service_core/privacy/privacy_view_manager.h"
#include "sandbox/player/player.h"
#include "sandbox/web_view/page_view.h"
#include "tests/support/test_core.h"

namespace Orvalis::Services::Core {

inline constexpr const char* kPrivacyOn = R"({"showPrivacyPolicy": true})";

inline constexpr const char* kWindow = "PrivacyPopWindow";
inline constexpr const char* kTitle = "PrivacyPopWindow/title";
inline constexpr const char* kBody = "PrivacyPopWindow/content/Scroll View/Viewport/Content";
inline constexpr const char* kAgree = "PrivacyPopWindow/content/agreeButton";
inline constexpr const char* kRefuse = "PrivacyPopWindow/content/refuseButton";
inline constexpr const char* kCancel = "PrivacyPopWindow/content/cancelButton";
inline constexpr const char* kReset = "PrivacyPopWindow/content/resetButton";

inline const DeviceLocale kChinese = {
    .Language = "ChineseSimplified", .Culture = "zh-CN", .InstalledCulture = "zh-CN", .Region = "CN"};

// Both arguments are pasted in unquoted, so each must be a complete JSON value: kPrivacyOn becomes
// the object under additionalRules, and the default build an empty object.
inline std::string DistroWith(const std::string& rules, const std::string& build = "{}") {
  return R"({"id": "demo", "distro": {"id": "store", "additionalRules": )" + rules + R"(, "buildConfig": )" + build +
         "}}";
}

class Privacy : public testing::Test {
 protected:
  Privacy() { Boot(DistroWith(kPrivacyOn)); }

  void Boot(const std::string& distro, const sandbox::Consent& consent, const DeviceLocale& locale) {
    // Stored before the call because the other overload reads locale_ when it sets up the device.
    // Later boots keep this locale.
    locale_ = locale;
    Boot(distro, consent);
  }

  /// A new game, on the same folders when there was one. The channel hands over `consent`.
  void Boot(const std::string& distro, const sandbox::Consent& consent = sandbox::ChineseConsent()) {
    game.reset();
    game.emplace(test::CoreOptions{.Bridge = {.Distro = distro}});
    game->Device().Edit([&](sandbox::DeviceFacts& facts) { facts.Locale = locale_; });
    const std::string record = game->Backend().Agreements.Publish(consent);
    game->Channel().Edit([&](sandbox::ChannelBehaviour& channel) { channel.ProtocolsJson = record; });
    game->Frame();
  }

  Handle<PrivacyViewManager> Wire() {
    const auto manager = PrivacyViewManager::Instance();
    manager->SetCommonHttpClient(agreements());
    manager->SetWebClient(&game->Core().WebViewClient());
    return manager;
  }

  std::shared_ptr<AgreementClient> agreements() {
    // Created on first use, since it needs a running game; Wire and RunSetup then share the one
    // client.
    if (!agreements_) {
      agreements_ = std::make_shared<AgreementClient>("", game->Core().Client().Client().AsHttpClient());
    }
    return agreements_;
  }

  PrivacyResult RunSetup() { return game->Await(agreements()->Setup()); }

  std::optional<std::string> GrantState() const {
    return io::ReadTextFileIfExists(device::PersistentFolder() / "Privacy" / "grant_state.txt");
  }

  void AwaitPage() {
    game->RunUntil([&] { return player.Sees(sandbox::PageView::kText); });
  }

  std::optional<test::TestCore> game;
  // Looks up game at each call, so the same player keeps working after Boot has replaced the game.
  sandbox::Player player{[this] { game->Frame(); }};
  std::shared_ptr<AgreementClient> agreements_;
  DeviceLocale locale_ = kChinese;
};

}  // namespace Orvalis::Services::Core
