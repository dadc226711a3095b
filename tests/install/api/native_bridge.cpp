// What a game calls of native_bridge: the agent hub and its agents, the distribution's configuration, and the kit's
// ciphers, logs, folder sync, device services, geometry and pop windows.
#include <string>
#include <string_view>

#include "names.h"
#include "orvalis/native_bridge/agents/base_native_agent.h"
#include "orvalis/native_bridge/agents/main_thread_dispatcher.h"
#include "orvalis/native_bridge/ciphers/crypt_util.h"
#include "orvalis/native_bridge/ciphers/digests.h"
#include "orvalis/native_bridge/config/host_states.h"
#include "orvalis/native_bridge/config/sdk_config_manager.h"
#include "orvalis/native_bridge/device/area_detect_util.h"
#include "orvalis/native_bridge/device/camera_capturer.h"
#include "orvalis/native_bridge/device/native_util.h"
#include "orvalis/native_bridge/device/permission_util.h"
#include "orvalis/native_bridge/hub/agent_hub.h"
#include "orvalis/native_bridge/logs/log_collector.h"
#include "orvalis/native_bridge/logs/log_utils.h"
#include "orvalis/native_bridge/math/math_util.h"
#include "orvalis/native_bridge/transfer/file_sync.h"
#include "orvalis/native_bridge/transfer/http_transfer.h"
#include "orvalis/native_bridge/views/common_ui_utils.h"
#include "orvalis/native_bridge/views/loading_manager.h"

int main() {
  using namespace CoreKit;
  using namespace CoreKit::Config;
  using namespace CoreKit::Util;
  using Agent::BaseAccountAgent;
  using Agent::BaseAdAgent;
  using Agent::BaseNativeAgent;
  using Agent::BaseSpecialAgent;
  using Agent::SdkAgent;
  using Sdk::Agent::Param::UserInfo;
  using Sdk::Agent::Param::UserInfoProperties;

  // The hub: its start-up, its lookups of agents, the calls across threads and the host activity's calls.
  names::Types<AgentHub, OrvalisMainThreadDispatcher>();
  names::Names(&AgentHub::CreateHubOnStart, &AgentHub::InitMainThread, &AgentHub::SetMainThreadId, &AgentHub::Instance,
               &AgentHub::Inited, &AgentHub::Callback, &AgentHub::userInfo, &AgentHub::OrvalisMainThreadDispatcher,
               &AgentHub::hostActivity, &AgentHub::CreateAgents, &AgentHub::CreateHostAgent<BaseAdAgent>,
               &AgentHub::LinkAgentsAndInit, &AgentHub::LinkAgents, &AgentHub::GetAndroidAgentName,
               &AgentHub::GetAndroidAgent, &AgentHub::recvAndroidAgentCreated, &AgentHub::callInitSdk);
  names::Names(&AgentHub::Account, &AgentHub::Ad, &AgentHub::Special, &AgentHub::GetAccountAgent, &AgentHub::GetAdAgent,
               &AgentHub::GetAgent<BaseAdAgent>, &AgentHub::GetAgents<BaseAccountAgent>,
               &AgentHub::GetInterfaces<SdkAgent>);
  names::Names(&AgentHub::TryAttachCurrentThreadToJvm, &AgentHub::CallJNIWithSafeThread,
               &OrvalisMainThreadDispatcher::ExecuteUpdate);
  names::Names(&AgentHub::callEnterServer, &AgentHub::callCreateRole, &AgentHub::callEnterGame,
               &AgentHub::callRoleLevelUp, &AgentHub::toast, &AgentHub::callCanShowExitDialog,
               &AgentHub::callGetChannelId, &AgentHub::callGetChannelTag, &AgentHub::callGetProduct,
               &AgentHub::callShowPrivacy, &AgentHub::callGetPrivacyJsonInfo, &AgentHub::callGetProtocolsJson,
               &AgentHub::callInitAudioFocusAgent, &AgentHub::callRequestAudioFocus, &AgentHub::callAbandonAudioFocus,
               &AgentHub::callSetGameVersion, &AgentHub::callGetGameVersion);

  // The agents that the hub hands out, and the native agent that a game adds itself.
  names::Types<SdkAgent, BaseAccountAgent, BaseAdAgent, BaseSpecialAgent, BaseNativeAgent>();
  names::Names(&SdkAgent::Hub, &SdkAgent::agentConfig, &SdkAgent::Setup, &SdkAgent::Linked, &SdkAgent::androidAgent,
               &SdkAgent::SdkInited, &SdkAgent::GetPath, &SdkAgent::Call<bool>, &SdkAgent::CallStatic<std::string>,
               &SdkAgent::Get<std::string>, &SdkAgent::Set, &SdkAgent::SetStatic, &SdkAgent::GetRawObject,
               &SdkAgent::GetRawClass, &SdkAgent::InvokeSdkMethod);
  names::Names(&BaseAccountAgent::uid, &BaseAccountAgent::SetUid, &BaseAccountAgent::token, &BaseAccountAgent::SetToken,
               &BaseAccountAgent::sdkLogin, &BaseAccountAgent::callLogin, &BaseAccountAgent::callLoginConfirmSuccess,
               &BaseAccountAgent::callLogout, &BaseAccountAgent::callSwitchUser,
               &BaseAccountAgent::callVisitorBindAccount, &BaseAccountAgent::callShowAccountSetting,
               &BaseAccountAgent::callRealNameAuth, &BaseAccountAgent::callRequestRealName);
  names::Names(&BaseAdAgent::callShowAd, &BaseAdAgent::callShowAdOrLoad, &BaseAdAgent::callLoadAd,
               &BaseAdAgent::callLoadAllAd, &BaseAdAgent::callIsAdReady, &BaseAdAgent::callEntryAdScenario,
               &BaseAdAgent::callSetAdPersonalized, &BaseAdAgent::callInit, &BaseAdAgent::UpdateADUmpSetting,
               &BaseAdAgent::adAgentConfig, &BaseAdAgent::GetAdByName, &BaseAdAgent::GetAdById,
               &BaseAdAgent::CleanNoUseAction, &BaseAdAgent::RemoveSpacesAndToLower);
  names::Names(&BaseSpecialAgent::callPrivacyAgree, &BaseSpecialAgent::callCanShowExitDialog,
               &BaseSpecialAgent::callGetChannelId, &BaseSpecialAgent::callShare, &BaseSpecialAgent::callShareInLeap,
               &BaseSpecialAgent::callShowBBS, &BaseSpecialAgent::callCheckUpdate, &BaseSpecialAgent::callReview,
               &BaseSpecialAgent::callCustomerService);
  names::Names(&BaseNativeAgent::showExitDialog, &BaseNativeAgent::toast, &BaseNativeAgent::InitScreenShotUtil,
               &BaseNativeAgent::getAndroidID, &BaseNativeAgent::getDeviceId);

  // What the native side reports, the game's own raisers and its answer to the consent question.
  names::Types<SdkCallback, SdkError, ParamLogin>();
  names::Names(&SdkCallback::onRecvRealName, &SdkCallback::isUmpFormRequired, &SdkCallback::IsUmpFormRequired,
               &SdkCallback::OnLogin, &SdkCallback::OnLoginFail, &SdkCallback::OnLogout, &SdkCallback::OnSwitchUser,
               &SdkCallback::OnRealNameResult, &SdkCallback::OnAddition, &SdkCallback::OnAdShow,
               &SdkCallback::OnAdClose, &SdkCallback::OnAdClick, &SdkCallback::OnAdComplete,
               &SdkCallback::OnScreenShotNoPermission, &SdkCallback::OnDetectScreenShot, &SdkCallback::OnMediaChange,
               &SdkCallback::OnAudioFocus, &SdkCallback::OnSdkAccountIsNull, &SdkCallback::OnConfigurationChanged,
               &SdkCallback::OnDisAgreePrivacy, &SdkCallback::OnCancelUpdate, &SdkCallback::ShowUmpPrivacyForm,
               &ParamLogin::ToString);

  // The user and role record that the hub's role calls send.
  names::Types<UserInfo, UserInfoProperties>();
  names::Names(&UserInfo::SetUserInfoProperties, &UserInfo::ToString, &UserInfo::GetServerId, &UserInfo::GetRoleLevel);

  // The distribution's configuration, with its real-name and anti-addiction settings and the grant types.
  names::Types<GameConfig, DistroInfo, SubDistroInfo, AdditionalRules, Profiles, RealNameChannelConfig,
               AntiAddictionChannelConfig, RealNameRelationConfig, AntiAddictionRelationConfig, IGrantType,
               PasswordAuthGrantType, NativeAuthGrantType, UniversalSdkType, LoginType, RealNameCheckPolicy,
               AntiAddictionCheckPolicy, PrivacyPolicyKind>();
  names::Names(&SdkConfigManager::gameConfig, &SdkConfigManager::SetGameConfig, &SdkConfigManager::LoadGameConfig,
               &SdkConfigManager::GameConfigPath, &SdkConfigManager::SaveConfig<GameConfig>,
               &GameConfig::GetDefaultGrantTypeKey, &GameConfig::GetAllGrantTypeKey,
               &GameConfig::GetSdkTypeFromGrantType, &GameConfig::Trim, &DistroInfo::IsBlendDistro,
               &DistroInfo::getSdkConfigBuild, &GrantTypesExtension::GetPasswordAuth,
               &GrantTypesExtension::IsPasswordAuth);

  // The build's channel: the project record, the host state, the tags and the wrapper SDKs.
  names::Types<ProjectConfig, HostStates, SdkConfig, SdkConfigBuild, AgentConfig, AccountAgentConfig, AdAgentConfig,
               SpecialAgentConfig, AdConfig, AndroidAgentInfo, HostSdkInfo, BaseChannelTag>();
  names::Names(&ProjectConfig::config, &SdkConfigManager::projectConfig, &SdkConfigManager::LoadProjectConfig,
               &HostStates::GetStates, &HostStates::SaveStates, &HostStates::ClearStates);
  names::Names(&SdkConfig::FinalTags, static_cast<bool (SdkConfig::*)(std::string_view) const>(&SdkConfig::HasTag),
               &SdkConfig::HasTag<BaseChannelTag>, &SdkConfigBuild::CreateSdkConfig,
               &SdkConfigBuild::GetSdkWrapperBundles, &SdkConfigBuild::GetSdkWrapperNames,
               &AgentConfig::GetEmptyConfig<AdAgentConfig>, &AccountAgentConfig::Empty, &AgentConfig::hostAgentName,
               &AndroidAgentInfo::GetAndroidPackageName, &AndroidAgentInfo::packageNameWithVersion,
               &HostSdkInfo::HostPackageName, &HostSdkInfo::HostPackageNameWithVersion);

  // Ciphers, digests, signatures and the string hash.
  names::Types<CryptUtil, EncryptHandler, XorCrypt, Utils::CommonUtils::MD5, Utils::StringHash>();
  names::Names(&CryptUtil::EncryptDES, &CryptUtil::DecryptDES, &CryptUtil::EncryptXor, &CryptUtil::DecryptXor,
               &CryptUtil::DecryptAES, &CryptUtil::DecryptAESBase64URL, &CryptUtil::ConvertBase64URL2Base64,
               &CryptUtil::DecodeBase64, &CryptUtil::GetMD5, &CryptUtil::GetSHA256, &CryptUtil::GetSignDefault,
               &EncryptHandler::Encrypt, &EncryptHandler::Decrypt, &XorCrypt::Encrypt, &XorCrypt::Decrypt);
  names::Names(&Utils::CommonUtils::MD5::GetHashFromBytes, &Utils::CommonUtils::MD5::GetHashFromString,
               &Utils::CommonUtils::MD5::GetHashFromFile, &Utils::CommonUtils::MD5::GetBase64HashFromBytes,
               &Utils::CommonUtils::MD5::GetBase64HashFromString,
               static_cast<std::uint32_t (*)(std::string_view)>(&Utils::StringHash::Hash),
               static_cast<std::uint32_t (*)(Orvalis::ByteView)>(&Utils::StringHash::Hash));

  // The module log and its cache on disk, and the collection of the device's log by an endpoint.
  names::Types<LogUtils, LogCollector, LogcatListener>();
  names::Names(static_cast<void (*)(std::string_view, std::string_view)>(&LogUtils::ShowLog),
               static_cast<void (*)(std::string_view)>(&LogUtils::ShowLog),
               static_cast<void (*)(std::string_view, bool)>(&LogUtils::SetLogEnbale),
               static_cast<void (*)(bool)>(&LogUtils::SetLogEnbale), &LogUtils::StartLogCache, &LogUtils::StopLogCache,
               &LogUtils::ClearLogCache);
  // The lambda makes the link find the collector's constructor and destructor.
  names::Names(
      +[] { LogCollector collector; }, &LogCollector::Start, &LogCollector::Stop, &LogCollector::Label,
      &LogCollector::ReceivedLog, &LogCollector::ReceivedHostLog, &LogCollector::Flush);

  // A folder kept in step with a content server's manifest, and single downloads and uploads.
  names::Types<Util::FileSync, FileSyncResult, HttpDownload, HttpUpload>();
  names::Names(&Util::FileSync::kClientRootDir, &Util::FileSync::SyncFileWithServer, &Util::FileSync::Refresh,
               &Util::FileSync::IsSyncSuccessful,
               static_cast<std::string (*)(const std::string&, const std::string&)>(&Util::FileSync::Combine),
               static_cast<std::string (*)(const std::string&, const std::string&, const std::string&)>(
                   &Util::FileSync::Combine),
               &HttpDownload::Download, &HttpUpload::Upload);

  // The device: its ids and country, the store's services, the date picker, permissions and camera captures.
  names::Types<NativeUtil, AreaDetectUtil, AreaDetectUtil::CountryDetectionStrategy, PermissionUtil,
               PermissionUtil::AndroidPermissions, CameraCapturer>();
  names::Names(&NativeUtil::Inst, &NativeUtil::GetAndroidID, &NativeUtil::GetUUID, &NativeUtil::GetIOS_UUID,
               &NativeUtil::GetDeviceUniqueIdentifier, &NativeUtil::GetUniqueId, &NativeUtil::hostActivity,
               &NativeUtil::GetCountryCode, &NativeUtil::GetLocaleIdentifier,
               &NativeUtil::callIsGooglePlayServicesAvailable, &NativeUtil::callIsGooglePlayGamesInstalled,
               &NativeUtil::CallShowDatePicker, &NativeUtil::OnTakeScreenAction, &NativeUtil::OnRecordVideoAction,
               &NativeUtil::OnTakeScreenShot, &NativeUtil::OnRecordVideo, &NativeUtil::IsRecordVideo,
               &NativeUtil::CheckPhotoLibraryAccess, &NativeUtil::RequestReview);
  names::Names(
      &AreaDetectUtil::IsChina, &AreaDetectUtil::IsChinaBySystemLanguage, &AreaDetectUtil::IsChinaByCultureInfo,
      &AreaDetectUtil::IsChinaByNative, &AreaDetectUtil::IsChinaByNativeAndroid, &AreaDetectUtil::IsChinaByNativeIOS,
      &AreaDetectUtil::IsChinaMainLand, &AreaDetectUtil::IsChinaMainLandBySystemLanguage,
      &AreaDetectUtil::IsChinaMainLandByCultureInfo, &AreaDetectUtil::IsChinaMainLandByNative,
      &AreaDetectUtil::IsChinaMainLandByNativeAndroid, &AreaDetectUtil::IsChinaMainLandByNativeIOS,
      static_cast<bool (*)(AreaDetectUtil::Language)>(&AreaDetectUtil::Detect),
      static_cast<bool (*)(std::string_view)>(&AreaDetectUtil::Detect),
      static_cast<bool (*)(std::string_view, bool, std::string_view)>(&AreaDetectUtil::Detect),
      &PermissionUtil::CheckPermissions, &CameraCapturer::CaptureCamera, &CameraCapturer::CaptureCameraAndSave);

  // Time stamps, bit fields and plane geometry.
  names::Types<MathUtil>();
  names::Names(&MathUtil::SpringFactor, &MathUtil::DampingFactor, &MathUtil::cSignMask, &MathUtil::NowMillisecond,
               &MathUtil::GetTimeNow, &MathUtil::getIntegerSomeBit, &MathUtil::getIntegerSomeBit_FromLow,
               &MathUtil::getIntegerSomeBit64_FromLow, &MathUtil::getUint64SomeBit, &MathUtil::GetBit,
               &MathUtil::SetBit, &MathUtil::DistanceBetweenTwoPoints, &MathUtil::EvaluatePointToLine,
               &MathUtil::DistanceFromPointToLine, &MathUtil::IsPointInTriangle, &MathUtil::IsCircleIntersectLineSeg,
               &MathUtil::IsCircleIntersectRectangle, &MathUtil::IsCircleIntersectFan, &MathUtil::isCollisionWithCircle,
               &MathUtil::Vec2ToAngle, &MathUtil::AngleToVec2);

  // The SDK's pop windows and its loading spinner.
  using Orvalis::Common::UI::CommonUIUtils;
  using Orvalis::Common::UI::QVPopWindowView;
  names::Types<CommonUIUtils, QVPopWindowView, Orvalis::Common::UI::PopWindowType, LoadingManager>();
  names::Names(&CommonUIUtils::SetCanvasSortingOrder, &CommonUIUtils::SDKCanvas, &CommonUIUtils::GetSDKCanvas,
               &CommonUIUtils::ShowWindowOneButton, &CommonUIUtils::ShowWindowTwoButton, &QVPopWindowView::Init,
               &QVPopWindowView::SetTitle, &QVPopWindowView::SetContent, &QVPopWindowView::Close,
               &LoadingManager::Instance, &LoadingManager::Show, &LoadingManager::Hide, &LoadingManager::Close);

  return names::Report("native_bridge");
}
