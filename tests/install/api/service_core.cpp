// What a game calls of the service core: the core and its request context, the game's own calls to the backend, the
// distribution's settings, the web view, the privacy flow and its windows, and the link texts of its views.
#include "orvalis/service_core/service_core.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "names.h"
#include "orvalis/base/json/field.h"
#include "orvalis/service_core/config/config_manager.h"
#include "orvalis/service_core/config/game_config_parse.h"
#include "orvalis/service_core/hyperlinks/hyperlink_rich_text.h"
#include "orvalis/service_core/hyperlinks/hyperlink_text.h"
#include "orvalis/service_core/hyperlinks/rich_text_preprocessor.h"
#include "orvalis/service_core/native/agent_adaptor.h"
#include "orvalis/service_core/privacy/agreement_client.h"
#include "orvalis/service_core/privacy/privacy_config.h"
#include "orvalis/service_core/privacy/privacy_pop_window.h"
#include "orvalis/service_core/privacy/privacy_result.h"
#include "orvalis/service_core/privacy/privacy_view_manager.h"
#include "orvalis/service_core/requests/http_result.h"
#include "orvalis/service_core/requests/sdk_context.h"
#include "orvalis/service_core/requests/sdk_http_client.h"
#include "orvalis/service_core/results.h"
#include "orvalis/service_core/web_view/web_view_client.h"
#include "orvalis/service_core/web_view/webview_setting.h"

namespace {

// A constructor has no address; a function that would call it makes the link find it, with the class's vtable.
template <class T, class... Args>
constexpr auto Builds = +[](Args... args) { return std::make_unique<T>(std::move(args)...); };

// What a game keeps in its remote configuration, and sends to and gets from its server functions.
struct GameSettings {
  std::int32_t DailyLimit = 0;

  static constexpr auto kFields = std::tuple{Orvalis::json::Field("dailyLimit", &GameSettings::DailyLimit)};
};

struct ClaimArgs {
  std::string RewardId;

  static constexpr auto kFields = std::tuple{Orvalis::json::Field("rewardId", &ClaimArgs::RewardId)};
};

}  // namespace

int main() {
  using namespace Orvalis;
  using namespace Orvalis::Services::Core;

  // The core and what it holds.
  names::Types<OrvalisServiceCore, OrvalisServiceCoreOptions>();
  names::Names(Builds<OrvalisServiceCore, std::string_view, std::string, std::shared_ptr<CoreKit::Config::GameConfig>>,
               &OrvalisServiceCore::EnsureInitialized, &OrvalisServiceCore::Context, &OrvalisServiceCore::Cache,
               &OrvalisServiceCore::Client, &OrvalisServiceCore::AgentAdaptor, &OrvalisServiceCore::GameConfig,
               &OrvalisServiceCore::WebViewClient);

  // Who is asking: the values that every request carries, the game's language among them.
  names::Types<SdkContext>();
  names::Names(&SdkContext::From, &SdkContext::PrepareHttpClient, &SdkContext::SetLocale, &SdkContext::SetDistroId,
               &SdkContext::SetUniqueId, &SdkContext::SetGameVersion, &SdkContext::SetSDKVersion,
               &SdkContext::SetGameId, &SdkContext::SetToken, &SdkContext::SetGameLang, &SdkContext::GameLang,
               &SdkContext::ConvertSystemLanguageToGameLanguage);

  // The game's own server functions, whose every outcome is a value.
  names::Types<OrvalisSdkHttpClient, HttpResult<GameSettings>, HttpError<>,
               OrvalisSdkHttpClient::HttpError<std::int32_t>>();
  names::Names(&OrvalisSdkHttpClient::Client,
               &OrvalisSdkHttpClient::CallFunction<GameSettings, std::int32_t, ClaimArgs>,
               &OrvalisSdkHttpClient::Post<GameSettings, std::int32_t, ClaimArgs>,
               &OrvalisSdkHttpClient::HandleWebException<std::int32_t>);

  // Server time, announcements, gift codes, questionnaires and the remote configuration; and the date helpers.
  names::Types<GiftInfo, ExchangeGiftCodeError, GetUtcDateTimeErrorKind, FetchAnnouncementsErrorKind,
               FetchConfigurationsErrorKind, GetUtcDateTimeResult, FetchAnnouncementsResult, ExchangeGiftCodeResult,
               FetchConfigurationsResult<GameSettings>, Questionnaire::V1::QuestionnaireInfo,
               Announcement::V1::AnnouncementOpenAPIModel, Announcement::V1::AnnouncementMultiLangKind>();
  names::Names(&OrvalisServiceCore::GetUtcDateTimeFromRemoteServer,
               &OrvalisServiceCore::GetUtcDateTimeFromRemoteServerV2, &OrvalisServiceCore::FetchAnnouncements,
               &OrvalisServiceCore::ExchangeAsync, &OrvalisServiceCore::GetQuestionnaireAsync,
               &OrvalisServiceCore::GetQuestionnaire, &OrvalisServiceCore::IsAnswered,
               &OrvalisServiceCore::FetchServerDynamicConfig<GameSettings>, &OrvalisServiceCore::HasPassedOneDay,
               &OrvalisServiceCore::IsAfterAndSameDay, &OrvalisServiceCore::IsInSameWeek);

  // Whom the distribution lets in, a configuration read from the game's resources, and its converters.
  names::Types<DistroSetting, ConfigManager, ConfigManager::GrantTypeConverter, ValueToStringConverter>();
  names::Names(&OrvalisServiceCore::SyncDistroSetting, &ConfigManager::From, Builds<ConfigManager::GrantTypeConverter>,
               Builds<ValueToStringConverter>, &ValueToStringConverter::CanConvert, &ValueToStringConverter::Write);

  // The wait for the native agents.
  names::Types<AgentAdaptor, AgentAdaptor::EnsureAgentHubInitializedRetryException>();
  names::Names(&AgentAdaptor::EnsureInitialized, &AgentAdaptor::Login, &AgentAdaptor::AgentHub);

  // The one web view: its settings, pages, scripts, events and the screen it covers.
  names::Types<WebViewClient, WebViewClient::ShouldCloseDelegate, WebviewSetting, OverrideWebviewSetting,
               WebviewOrientation, GameOrientation, JSMessage, JSEvaluateResult>();
  names::Names(&WebViewClient::OnPageLoadFinish, &WebViewClient::OnPageLoadError, &WebViewClient::OnJSMessageReceived,
               &WebViewClient::OnOrientationChangedEvent, &WebViewClient::OnWebviewShouldClose,
               &WebViewClient::OnReleased, &WebViewClient::ShowOrCreateWebview, &WebViewClient::Load,
               &WebViewClient::LoadHTMLString, &WebViewClient::Show, &WebViewClient::Hide, &WebViewClient::Close,
               &WebViewClient::IsShowing, &WebViewClient::CurrentUrl, &WebViewClient::EvaluateJavaScript,
               &WebViewClient::CleanCache, &WebViewClient::UpdateFrame, &WebViewClient::SetPauseUpdateFrame,
               &WebViewClient::GetOrCreateWebView, &WebViewClient::GetWebView,
               &WebViewClient::SetGameOrientationAndSize, &WebViewClient::IsLandscape,
               &WebViewClient::IsTheSameOrientatio, &WebViewClient::ClearCookies, &WebViewClient::SetWebviewLogState,
               &WebViewClient::GetChromeBigVersionByUA, &WebViewClient::GetChromeVersionByUA);

  // The privacy consent flow: the game's entry on the agreement client, and the manager behind it.
  names::Types<AgreementClient, PrivacyViewManager, PrivacyResult, CommonDataResult>();
  names::Names(&AgreementClient::Setup, &AgreementClient::ShowPopWindow, &AgreementClient::ShowPrivacyPage,
               &AgreementClient::SetHyperLinkColor, &AgreementClient::SetRetryTimes, &AgreementClient::GetPrivacyJson,
               &AgreementClient::IsNeedLoading);
  names::Names(&PrivacyViewManager::Instance, &PrivacyViewManager::InitWithCommonHttpClient, &PrivacyViewManager::Init,
               &PrivacyViewManager::SetCommonHttpClient, &PrivacyViewManager::SetWebClient,
               &PrivacyViewManager::GetWebviewClient, &PrivacyViewManager::IsNeedLoading,
               &PrivacyViewManager::ShowPopWindow, &PrivacyViewManager::ShowPrivacyPage,
               &PrivacyViewManager::SetHyperLinkColor, &PrivacyViewManager::GetAssetJObject,
               &PrivacyViewManager::GetCachePrivacy, &PrivacyViewManager::GetLocalArea,
               &PrivacyViewManager::SetRetryTimes, &PrivacyViewManager::NetworkCheck, &PrivacyViewManager::Close,
               &PrivacyViewManager::HasReady, &PrivacyViewManager::Inited);

  // The consent window, and the game's own privacy asset.
  names::Types<PrivacyPopWindow, PrivacyConfig>();
  names::Names(&PrivacyPopWindow::Instance, &PrivacyPopWindow::Show, &PrivacyPopWindow::SetHyperLinkColor,
               &PrivacyPopWindow::GetHTMLString, &PrivacyConfig::GetConfig, &PrivacyConfig::CONFIG_PATH);

  // The packaged distribution configuration as plain JSON.
  names::Types<GameConfigParse>();
  names::Names(&GameConfigParse::gameConfigJObject, &GameConfigParse::GetPrivacySwitch, &GameConfigParse::GetDistroId,
               &GameConfigParse::GetPrivacyGateWay, &GameConfigParse::ReadFile, &GameConfigParse::Decrypt,
               &GameConfigParse::DecryptXor);

  // Texts with links that report their clicks, for the game's views.
  names::Types<OrvalisHyperlinkText, OrvalisHyperlinkText::HrefClickEvent, HyperlinkInfo, ClickAreas>();
  names::Names(Builds<OrvalisHyperlinkText>, &OrvalisHyperlinkText::onHrefClick,
               &OrvalisHyperlinkText::SetHyperLinkColorHtml, &OrvalisHyperlinkText::hrefInfos);
  {
    using namespace Utils::RichTextExtension;
    names::Types<HyperLinkRichText, HyperlinkInfoRichText, OrvalisRichTextPreprocessor>();
    names::Names(Builds<HyperLinkRichText>, &HyperLinkRichText::onHyperLinkClick, &HyperLinkRichText::rederCamera,
                 &HyperLinkRichText::AddHyperLinkClickListener, Builds<OrvalisRichTextPreprocessor>,
                 &OrvalisRichTextPreprocessor::Preprocess, &OrvalisRichTextPreprocessor::RemoveTagsAndReturnContent,
                 &OrvalisRichTextPreprocessor::GetLinkInfoByLinkId, &OrvalisRichTextPreprocessor::PreFix,
                 &OrvalisRichTextPreprocessor::isIgnoreEqualSign);
  }

  return names::Report("service_core");
}
