// What a game calls of the launcher: the SDK facade, the service entry with its announcements, and the version record.
#include <functional>
#include <string>
#include <string_view>

#include "names.h"
#include "orvalis/launcher/load_dll.h"
#include "orvalis/launcher/register.h"
#include "orvalis/launcher/sdk/announcement_data.h"
#include "orvalis/launcher/sdk/orvalis_sdk.h"
#include "orvalis/launcher/sdk/orvalis_service.h"
#include "orvalis/launcher/version.h"
#include "orvalis/service_clients/startup/announcement_client.h"

int main() {
  using Generated::OrvalisSdkClient::AnnouncementData;
  using Generated::OrvalisSdkClient::OrvalisService;
  using Orvalis::OrvalisSDK;

  // What a host places in its first scene: the launcher's component, registered with everything under it.
  names::Types<Launch::LoadDll>();
  names::Names(&Orvalis::RegisterLauncher);

  // The facade: start, sign in and out, the player, the account view and the two service reads.
  names::Types<OrvalisSDK, AnnouncementData, Orvalis::Announcement::V1::AnnouncementMultiLangKind>();
  names::Names(&OrvalisSDK::Instance, &OrvalisSDK::Init, &OrvalisSDK::Login, &OrvalisSDK::Logout,
               &OrvalisSDK::LegalLogin, &OrvalisSDK::PlayerId, &OrvalisSDK::ShowAccountData,
               &OrvalisSDK::FetchAnnouncements, &OrvalisSDK::FetchServerDynamicConfig, &OrvalisSDK::Service);

  // The service entry: the ways to start it, what it holds, what may be added to it, and its reads.
  names::Types<OrvalisService, OrvalisService::GameConfig, OrvalisService::ServiceCore, OrvalisService::AccountSdk,
               OrvalisService::AccountSdkConfigBuilder, OrvalisService::AgreementClient, OrvalisService::Mail>();
  using Started = Orvalis::Task<std::shared_ptr<OrvalisService>>;
  using AddAccounts = OrvalisService& (OrvalisService::*)();
  using AddAccountsWith =
      OrvalisService& (OrvalisService::*)(const std::function<void(OrvalisService::AccountSdkConfigBuilder&)>&);
  names::Names(static_cast<Started (*)(std::string)>(&OrvalisService::Bootstrap),
               static_cast<Started (*)(std::string_view, std::string)>(&OrvalisService::Bootstrap),
               &OrvalisService::Sdk, &OrvalisService::GetSdk, &OrvalisService::Config, &OrvalisService::Core,
               &OrvalisService::Accounts, &OrvalisService::Agreement, &OrvalisService::GetMail,
               &OrvalisService::SetMail, static_cast<AddAccounts>(&OrvalisService::AddAccountsIntegration),
               static_cast<AddAccountsWith>(&OrvalisService::AddAccountsIntegration),
               &OrvalisService::AddAgreementIntegration, &OrvalisService::SwitchCoreLanguage,
               &OrvalisService::AddContext, &OrvalisService::AddEssentialConverters, &OrvalisService::FetchHotFixURL,
               &OrvalisService::FetchAnnouncements);

  // The build's version record and its owner.
  names::Types<brinnet::VersionManager, brinnet::VersionConfig, brinnet::ReleaseType, brinnet::LoginType>();
  names::Names(&brinnet::VersionManager::Instance, &brinnet::VersionManager::Config, &brinnet::VersionManager::Version,
               &brinnet::VersionManager::GMInited);

  return names::Report("launcher");
}
