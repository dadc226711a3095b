#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "orvalis/platform/scene/parts.h"
#include "orvalis/platform/scene/scene_object.h"
#include "orvalis/platform/ui/graphics/text.h"
#include "orvalis/platform/ui/widgets/button.h"
#include "orvalis/realname/records/real_name_config.h"

/// What the real-name views share. Main thread only.
namespace HostRealName::UI::detail {

using Orvalis::Handle;
using Orvalis::SceneObject;

using Orvalis::Part;

/// The node at a path below `root`. Throws `MissingObjectError`, naming the path, when the template lacks it. A view
/// binds its own members with a table of `Part` rows instead.
Handle<SceneObject> Node(const SceneObject& root, std::string_view path);

void SetShown(const Handle<SceneObject>& node, bool shown);
void SetShown(const Orvalis::Component* part, bool shown);
/// The text on the button's child "Text".
void SetCaption(const Handle<Orvalis::ui::Button>& button, const std::string& caption);

std::shared_ptr<Orvalis::RealName::Config::RealNameConfig> Rules();

/// A toast and a two-button dialog through the common hook table, for the windows' owner that the agent names.
void Toast(const std::string& text, float seconds = 4);
void Dialog(const std::string& title, const std::string& content, const std::function<void()>& onConfirm);

/// Whether one of the canvas's children of these names is active in the scene.
bool CanvasShows(std::initializer_list<std::string_view> names);

/// After a refusal that ends play: quit, or go to the rules' scene unless it is open already.
void QuitOrLeaveScene();

/// "重新实名认证" for a verified record, "实名认证" for another.
std::string ChangeCaption();

/// The channel's own real-name page if the rules let it be opened, else a toast that sends the player there.
void AskChannel();

}  // namespace HostRealName::UI::detail
