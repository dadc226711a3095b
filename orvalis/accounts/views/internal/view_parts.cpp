#include "orvalis/accounts/views/internal/view_parts.h"

#include "orvalis/accounts/password/account_sdk_controller.h"
#include "orvalis/accounts/ui_hooks/cloud_save_ui_util.h"
#include "orvalis/accounts/ui_hooks/common_ui_util.h"
#include "orvalis/accounts/ui_hooks/notices.h"
#include "orvalis/base/time/date_time.h"
#include "orvalis/common/input/frequent_check_util.h"
#include "orvalis/common/localization/account_localization.h"
#include "orvalis/native_bridge/config/distro/grant_types.h"
#include "orvalis/view_kit/account_kit.h"

namespace Orvalis::Services::Accounts::Sdk::UI {
namespace {

constexpr Accounts::Phrase kRegistrationClosed{"cloudsave/registe_disabled", "注册功能暂时关闭"};

}  // namespace

Handle<SceneObject> Node(const SceneObject& root, std::string_view path) {
  if (Handle<SceneObject> node = root.Find(path)) return node;
  throw MissingObjectError("\"" + root.Path() + "\" lacks the node \"" + std::string(path) + "\".");
}

void Localize(const SceneObject& root, std::string_view path, const std::string& term) {
  Utils::CloudSaveUiUtil::AddLocalize(root.Require<ui::Text>(path), term);
}

void LocalizeCaption(const Handle<ui::Button>& button, const std::string& term) {
  Localize(button->Object(), "Text", term);
}

void LocalizePlaceholder(const Handle<ui::InputField>& field, const std::string& term) {
  Utils::CloudSaveUiUtil::AddLocalize(field->Placeholder(), term);
}

std::string Phrase(std::string_view key, std::string_view fallback) {
  return Localize::Localization::Instance().GetNetLocalization(key, fallback);
}

void ToastMessage(const std::string& message, float seconds) {
  Utils::CommonUiUtil::ShowMsg(AccountSdkController::ShowLoadingTransformParent(), message, seconds);
}

void SetShown(const Handle<SceneObject>& node, bool shown) {
  if (node) node->SetActive(shown);
}

void SetShown(const Component* part, bool shown) {
  if (part) part->Object().SetActive(shown);
}

void MaskField(const Handle<ui::InputField>& field, bool masked) {
  using Utils::UI::UiUtil;
  masked ? UiUtil::SetInputFieldInvisible(*field) : UiUtil::SetInputFieldVisible(*field);
}

void ShowSeeButtons(const Handle<ui::Button>& see, const Handle<ui::Button>& notSee, bool masked) {
  SetShown(see.Get(), !masked);
  SetShown(notSee.Get(), masked);
}

void FlashDiffMarks(Component& host, const Handle<SceneObject>& first, const Handle<SceneObject>& second) {
  SetShown(first, true);
  SetShown(second, true);
  host.CallLater(TimeSpan::FromSeconds(2), [first, second] {
    SetShown(first, false);
    SetShown(second, false);
  });
}

void Redraw(const Handle<ui::InputField>& field) {
  if (const Handle<ui::Text> label = field->Label()) label->MarkMeshDirty();
}

std::shared_ptr<const ui::Sprite> OwnSprite(const Handle<ui::Button>& button) {
  const Handle<ui::Image> image = button->Object().GetComponent<ui::Image>();
  return image ? image->GetSprite() : nullptr;
}

std::shared_ptr<const ui::Sprite> DisabledSprite(const Handle<ui::Button>& button) {
  const Handle<SceneObject> node = button->Object().Find("DisableImage");
  const Handle<ui::Image> image = node ? node->GetComponent<ui::Image>() : nullptr;
  return image ? image->GetSprite() : nullptr;
}

std::optional<float> RunningCodeFreeze(const Handle<ui::Button>& button) {
  const std::optional<DateTime> until = Utils::FrequentCheckUtil::GetUnFreezeTime("SendSmsCodeTag");
  if (!until || !button->IsInteractable()) return std::nullopt;
  const double seconds = (*until - DateTime::Now()).TotalSeconds();
  if (seconds <= 0) return std::nullopt;
  return static_cast<float>(seconds);
}

AccountStateManager& Manager() { return AccountStateManager::Instance(); }
SdkState& State() { return *Manager().State; }
const CoreKit::Config::DistroInfo& Distro() { return Manager().Config->Distro; }

bool PrivacyConsentRequired() { return Distro().ShowPrivacyPolicy != CoreKit::Config::PrivacyPolicyKind::None; }

bool PasswordResetOffered() {
  const auto& profiles = Distro().Profiles;
  return profiles && profiles->Password && profiles->Password->Editable == CoreKit::Config::EditableKind::Always;
}

bool PartnerLogoRequired() {
  const auto& profiles = Distro().Profiles;
  return profiles && profiles->VNLogo && profiles->VNLogo->Required;
}

std::optional<std::string> RegistrationClosed() {
  const auto grant = CoreKit::Config::GrantTypesExtension::GetPasswordAuth(Distro().GrantTypes);
  if (!grant || !grant->AllowRegister || !grant->AllowRegister->Disabled) return std::nullopt;
  const std::string& warning = grant->AllowRegister->DisabledWarning;
  return warning.empty() ? kRegistrationClosed.Text() : warning;
}

}  // namespace Orvalis::Services::Accounts::Sdk::UI
