#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "orvalis/accounts/state/account_state_manager.h"
#include "orvalis/platform/scene/parts.h"
#include "orvalis/platform/scene/scene_object.h"
#include "orvalis/platform/ui/graphics/image.h"
#include "orvalis/platform/ui/graphics/text.h"
#include "orvalis/platform/ui/widgets/button.h"
#include "orvalis/platform/ui/widgets/input_field.h"

/// What the account views share: finding their controls, their texts and the distribution's rules for them. Main
/// thread only.
namespace Orvalis::Services::Accounts::Sdk::UI {

/// The node at a path below `root`. Throws `MissingObjectError`, naming the path, when the template lacks it. A view
/// binds its own members with a table of `Part` rows instead.
Handle<SceneObject> Node(const SceneObject& root, std::string_view path);

/// Binds the text at `path` below `root` to a term, so that it follows the language.
void Localize(const SceneObject& root, std::string_view path, const std::string& term);
/// A button's caption and a field's placeholder.
void LocalizeCaption(const Handle<ui::Button>& button, const std::string& term);
void LocalizePlaceholder(const Handle<ui::InputField>& field, const std::string& term);

/// A text looked up now, in the current language.
std::string Phrase(std::string_view key, std::string_view fallback = {});

/// Under the windows' parent.
void ToastMessage(const std::string& message, float seconds);

void SetShown(const Handle<SceneObject>& node, bool shown);
void SetShown(const Component* part, bool shown);

/// Masks the field or shows it plainly.
void MaskField(const Handle<ui::InputField>& field, bool masked);
/// Of a pair of buttons that mask and reveal, the one that undoes the present state shows.
void ShowSeeButtons(const Handle<ui::Button>& see, const Handle<ui::Button>& notSee, bool masked);
/// Shows the marks that tell two passwords differ, and hides them two seconds later, also if `host` has been hidden.
void FlashDiffMarks(Component& host, const Handle<SceneObject>& first, const Handle<SceneObject>& second);

/// Has the field draw its text anew.
void Redraw(const Handle<ui::InputField>& field);

/// A button's own picture, and that of its child "DisableImage", for a send-code countdown.
std::shared_ptr<const ui::Sprite> OwnSprite(const Handle<ui::Button>& button);
std::shared_ptr<const ui::Sprite> DisabledSprite(const Handle<ui::Button>& button);

/// The seconds that a send-code freeze still has to run, if one runs and the button takes clicks.
std::optional<float> RunningCodeFreeze(const Handle<ui::Button>& button);

AccountStateManager& Manager();
SdkState& State();
const CoreKit::Config::DistroInfo& Distro();

/// The distribution wants the player to consent to the privacy policy before an account request.
bool PrivacyConsentRequired();
/// Its password profile may always be edited.
bool PasswordResetOffered();
/// The partner logo shows.
bool PartnerLogoRequired();
/// Why registration is closed, if it is.
std::optional<std::string> RegistrationClosed();

}  // namespace Orvalis::Services::Accounts::Sdk::UI
