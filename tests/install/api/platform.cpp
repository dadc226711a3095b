// What a host and a game call of platform: the host's interfaces and calls in order, the scene, templates, the UI,
// assets, terms, stored values, the device, the native layer, web views and game-logic modules.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "names.h"
#include "orvalis/base/json/json.h"
#include "orvalis/platform/assets/content/content.h"
#include "orvalis/platform/assets/resources.h"
#include "orvalis/platform/build_settings.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/platform/device/device_host.h"
#include "orvalis/platform/device/engine_events.h"
#include "orvalis/platform/device/preferences.h"
#include "orvalis/platform/device/protected_storage.h"
#include "orvalis/platform/device/screen.h"
#include "orvalis/platform/device/stored_value.h"
#include "orvalis/platform/hot_update/module.h"
#include "orvalis/platform/hot_update/module_entry.h"
#include "orvalis/platform/localization/terms.h"
#include "orvalis/platform/native/attach.h"
#include "orvalis/platform/native/host.h"
#include "orvalis/platform/native/object.h"
#include "orvalis/platform/native/value.h"
#include "orvalis/platform/options/option_panel.h"
#include "orvalis/platform/register.h"
#include "orvalis/platform/scene/component.h"
#include "orvalis/platform/scene/component_registry.h"
#include "orvalis/platform/scene/engine.h"
#include "orvalis/platform/scene/game_time.h"
#include "orvalis/platform/scene/geometry.h"
#include "orvalis/platform/scene/parts.h"
#include "orvalis/platform/scene/routine.h"
#include "orvalis/platform/scene/scene_object.h"
#include "orvalis/platform/scene/template.h"
#include "orvalis/platform/ui/graphics/image.h"
#include "orvalis/platform/ui/graphics/rich_text.h"
#include "orvalis/platform/ui/graphics/text.h"
#include "orvalis/platform/ui/host/color.h"
#include "orvalis/platform/ui/host/draw_list.h"
#include "orvalis/platform/ui/host/input.h"
#include "orvalis/platform/ui/host/shapes.h"
#include "orvalis/platform/ui/host/sprite.h"
#include "orvalis/platform/ui/host/text_shaper.h"
#include "orvalis/platform/ui/input/handlers.h"
#include "orvalis/platform/ui/layout/canvas.h"
#include "orvalis/platform/ui/layout/rectangle.h"
#include "orvalis/platform/ui/widgets/button.h"
#include "orvalis/platform/ui/widgets/dropdown.h"
#include "orvalis/platform/ui/widgets/field_text.h"
#include "orvalis/platform/ui/widgets/input_field.h"
#include "orvalis/platform/ui/widgets/scroll_view.h"
#include "orvalis/platform/ui/widgets/toggle.h"
#include "orvalis/platform/web_view/host.h"

namespace probe {

using namespace Orvalis;

// A game's own component, as platform.md declares one: fields for templates, messages, and parts to bind.
class Tally : public Component {
 public:
  int Count() const { return count_; }

 private:
  void Add() { label_->SetText(std::to_string(++count_)); }

  Handle<ui::Text> label_;
  int count_ = 0;

 public:
  static constexpr auto kFields = std::tuple{json::Field("label", &Tally::label_)};
  static constexpr auto kMessages = std::tuple{Message("Add", &Tally::Add)};
};

}  // namespace probe

int main() {
  using namespace Orvalis;
  using probe::Tally;

  // What a host installs, in order: the device, the native layer, the build's settings, the resource and content
  // folders, the web views, the registered classes and the text shaper.
  names::Types<DeviceHost, DeviceFolders, DeviceLocale, RunMode, native::Host, BuildSettings, ScrambledKey,
               CertificatePins, RealNameSettings, web::Host, web::View, web::ViewOptions, ui::TextShaper, ui::TextBlock,
               ui::TextRun, ui::ShapedText>();
  names::Names(&device::Install, &device::Host, &device::TryHost, &native::Install, &native::TryHost,
               &BuildSettings::Install, &BuildSettings::Current, &BuildSettings::TryCurrent, &assets::AddResourceRoot,
               &assets::SetContentFolder, &web::Install, &web::CurrentHost, &RegisterPlatform, &ui::SetTextShaper);

  // The engine, its frames, pause, focus and quitting, and native messages into the scene.
  names::Types<Engine, EngineEvents, GameTime>();
  names::Names(&Engine::Current, &Engine::IsRunning, &Engine::Start, &Engine::Frame, &Engine::SetPaused,
               &Engine::SetFocused, &Engine::RequestQuit, &Engine::IsQuitRequested, &Engine::Quit, &Engine::LoadScene,
               &Engine::Roots, &Engine::Find, &Engine::Send, &Engine::StartRoutine, &Engine::CallLater,
               &Engine::FindComponent<ui::Button>, &EngineEvents::Current, &GameTime::Current, &GameTime::SetScale,
               &native::DeliverMessage);

  // Input between frames, and the draw list that the host paints.
  names::Types<ui::DrawList, ui::DrawCommand, ui::DrawBox, ui::DrawSprite, ui::DrawText, ui::PushClip, ui::PopClip,
               ui::Key, ui::Rect, ui::Color, ui::Sprite>();
  names::Names(&ui::SendPointerDown, &ui::SendPointerMove, &ui::SendPointerUp, &ui::SendWheel, &ui::SendText,
               &ui::SendComposition, &ui::SendKey, &ui::TextInputArea, &ui::CurrentDrawList, &ui::Color::Parse);

  // Scene objects, components, handles and routines.
  names::Types<SceneObject, Component, Transform, Handle<SceneObject>, Handle<ui::Text>, MissingObjectError, Routine,
               RoutineHandle, Wait, Message<void (Tally::*)()>, Part<Tally, ui::Text>, Keep, Inactive>();
  names::Names(
      &SceneObject::Create, &SceneObject::CreateDormant, &SceneObject::Destroy, &SceneObject::SetActive,
      &SceneObject::SetParent, &SceneObject::Find, &SceneObject::Child, &SceneObject::MakeLastSibling,
      static_cast<Handle<Component> (SceneObject::*)(std::string_view)>(&SceneObject::AddComponent),
      &SceneObject::AddComponent<Tally>, &SceneObject::GetComponent<ui::Text>,
      &SceneObject::GetOrAddComponent<ui::Text>, &SceneObject::Require<ui::Button>, &SceneObject::KeepAcrossScenes,
      &SceneObject::Send, &SceneObject::Clone, &Component::Object, &Component::SetEnabled,
      &Component::IsActiveAndEnabled, &Component::Destroy, &Component::Receive, &Component::StartRoutine,
      &Component::StopRoutines, &Component::CallLater, &SceneEntity::DestroyAfter, &Transform::SetLocalPosition,
      &Transform::SetLocalScale, &RoutineHandle::IsRunning, &RoutineHandle::Stop,
      &BindParts<Tally, Part<Tally, ui::Text>>,
      static_cast<Handle<SceneObject> (*)(const Handle<SceneObject>&, const Handle<SceneObject>&,
                                          const std::function<void(SceneObject&)>&)>(&Instantiate<SceneObject>),
      &RotationFromAngles, &LerpRotation);

  // Templates, their theme, and the classes that they name.
  names::Types<Theme, TemplateError, ComponentRegistry>();
  names::Names(&LoadTemplate, &Theme::Parse, &ComponentRegistry::Current, &ComponentRegistry::Register<Tally>,
               &ComponentRegistry::Has, &ComponentRegistry::Get);

  // The UI's components.
  names::Types<ui::Canvas, ui::CanvasScaler, ui::CanvasGroup, ui::Rectangle, ui::Image, ui::Text, ui::RichText,
               ui::Button, ui::Toggle, ui::InputField, ui::FieldText, ui::Dropdown, ui::ScrollView, ui::PointerEvent,
               ui::PressHandler, ui::ClickHandler>();
  names::Names(&ui::Text::Shown, &ui::Text::Fits, &ui::RichText::LinkAt, &ui::Image::Draw,
               &ui::Rectangle::SetAnchoredPosition, &ui::Rectangle::Size, &ui::Rectangle::SetLength,
               &ui::Rectangle::ScreenBounds, &ui::Canvas::SortingOrder, &ui::CanvasScaler::ScaleFor,
               &ui::InputField::SetText, &ui::InputField::SetMasked, &ui::Toggle::SetOn, &ui::Dropdown::SetOptions,
               &ui::Dropdown::SetValue, &ui::Dropdown::Open, &ui::Dropdown::Close, &ui::ScrollView::SetVerticalPosition,
               &ui::ScrollView::Reveal, &ui::Control::Focus, &ui::Control::IsUsable, &ui::BackPressed, &ui::BackTakers,
               &ui::HitTest, &ui::IsDrawn);

  // Resources and packed content.
  names::Types<assets::Asset, assets::TextAsset, assets::AnyLoadHandle, assets::AssetHandle<SceneObject>,
               assets::Resource<SceneObject>>();
  names::Names(&assets::FindResource, &assets::LoadResource<assets::TextAsset>,
               &assets::RequireResource<assets::TextAsset>, &assets::RequireResource<SceneObject>,
               &assets::TextAsset::Text, &assets::ContentFolder, &assets::Catalogs, &assets::LoadCatalog,
               &assets::LoadLocations, &assets::LoadAsset<SceneObject>, &assets::LoadScene,
               &assets::UnreleasedLoadCount, &assets::AnyLoadHandle::Release, &assets::AnyLoadHandle::AsTask,
               &assets::AssetHandle<SceneObject>::Result, &assets::AssetHandle<SceneObject>::Wait);

  // Terms by key and language.
  names::Names(&terms::Load, &terms::HasLanguage, &terms::CurrentLanguage, &terms::SetCurrentLanguage,
               &terms::Translate, &terms::OnChanged);

  // Stored values: preferences in the clear, secrets sealed, and values that no longer read.
  names::Names(&preferences::Has, &preferences::GetInt, &preferences::GetFloat, &preferences::GetString,
               &preferences::SetInt, &preferences::SetFloat, &preferences::SetString, &preferences::Delete,
               &preferences::DeleteAll, &preferences::Save, &protected_storage::Set, &protected_storage::Get,
               &protected_storage::Seal, &protected_storage::Open, &protected_storage::IsSealed,
               &stored::ReportUnreadable, &stored::ReadOrAbsent<std::optional<int> (&)(), std::optional<int>>);

  // The device's facts, its screen and the console.
  names::Types<Reachability, ScreenState, ScreenArea, ScreenOrientation, console::LogType>();
  names::Names(&device::PersistentFolder, &device::PrivateFolder, &device::DataFolder, &device::PackagedFolder,
               &device::NetworkReachability, &device::IsAnyInterfaceUp, &device::Ping, &device::SystemLanguage,
               &device::CultureName, &device::RegionName, &device::UniqueId, &device::ApplicationVersion,
               &device::IsEditor, &device::IsDevelopmentBuild, &device::OpenUrl, &screen::State,
               &screen::SetOrientation, &console::Write, &console::Info, &console::Warning, &console::Error,
               static_cast<void (*)(const std::exception_ptr&)>(&console::Exception), &console::OnLine);

  // The native layer: classes, objects, calls, fields and proxies.
  names::Types<native::Object, native::Class, native::Value, native::Method, native::Failure, native::Ref>();
  names::Names(&native::Object::Invoke, &native::Object::GetClass, &native::Object::Set,
               &native::Object::Call<bool, int>, &native::Object::Get<std::string>, &native::Class::Find,
               &native::Class::Require, &native::Class::New<>, &native::CurrentActivity, &native::MakeProxy,
               &native::FilesFolder);

  // Web views, as the game sees them.
  names::Types<web::Transition, web::LoadFailure, web::ScriptResult, web::PageMessage>();
  names::Names(&web::View::SetFrame, &web::View::Follow, &web::View::UpdateFrame, &web::PageMessage::Parse);

  // Game-logic modules, and the developer options that a host lists.
  names::Types<hot_update::ModuleLoadError, options::Option, options::OptionPanel>();
  names::Names(&hot_update::LoadModule, &hot_update::LoadedModules, &options::OptionPanel::Current,
               &options::OptionPanel::Add, &options::OptionPanel::Listed, &options::OptionPanel::Categories,
               &options::OptionPanel::Press);

  // Threads other than the main one reach the native layer inside a scope.
  names::Types<native::AttachScope>();
  names::Names(&native::AttachThread, &native::DetachThread);

  return names::Report("platform");
}
