#include "sandbox/player/player.h"

#include <fmt/core.h>

#include "orvalis/base/text/unicode.h"
#include "orvalis/platform/device/screen.h"
#include "orvalis/platform/scene/engine.h"
#include "orvalis/platform/ui/widgets/input_field.h"

namespace Orvalis::sandbox {
namespace {

ui::Point ForHost(Vector2 point) { return {point.x, static_cast<float>(screen::Height()) - point.y}; }

Vector2 OnScreen(const SceneObject& node, const ui::Rect& part) {
  return node.GetTransform().ToWorld({part.Center(), 0});
}

/// Why a press at `point` would not reach the node.
std::optional<std::string> Obstacle(const SceneObject& node, Vector2 point) {
  const Vector2 screenSize(screen::Width(), screen::Height());
  if (!ui::Rect{0, 0, screenSize.x, screenSize.y}.Contains(point)) return "is off the screen";
  const auto hit = ui::HitTest(point);
  if (hit && hit->IsWithin(node)) return {};
  return hit && !node.IsWithin(*hit) ? "is covered by \"" + hit->Path() + "\"" : "is scrolled away or takes no hits";
}

Vector2 Aim(const SceneObject& node, const ui::Rect& part) {
  const Vector2 point = OnScreen(node, part);
  if (const auto obstacle = Obstacle(node, point)) throw PlayerError(fmt::format("\"{}\" {}.", node.Path(), *obstacle));
  return point;
}

Vector2 Aim(const SceneObject& node) { return Aim(node, ui::BoundsOf(node)); }

Handle<ui::Text> ShownText(const SceneObject& node) {
  for (const auto& text : node.GetComponentsInChildren<ui::Text>()) {
    if (text->IsEnabled() && ui::IsDrawn(text->Object())) return text;
  }
  throw PlayerError(fmt::format("\"{}\" shows no text.", node.Path()));
}

}  // namespace

Handle<SceneObject> Player::Target::Find() const {
  if (path_.empty()) return node_ && ui::IsDrawn(*node_) ? node_ : nullptr;
  const bool fromRoot = path_.starts_with('/');
  const std::string ending = fromRoot ? path_ : '/' + path_;
  Handle<SceneObject> found;
  for (const auto& transform : Engine::Current().FindComponents<Transform>()) {
    SceneObject& node = transform->Object();
    if (!ending.ends_with(node.Name())) continue;
    const std::string path = '/' + node.Path();
    if ((fromRoot ? path == ending : path.ends_with(ending)) && ui::IsDrawn(node)) found = node;
  }
  return found;
}

Handle<SceneObject> Player::Target::Require() const {
  if (auto node = Find()) return node;
  throw PlayerError(fmt::format("\"{}\" is hidden or does not exist.", node_ ? node_->Path() : path_));
}

Handle<SceneObject> Player::Find(const Target& target) const {
  auto node = target.Find();
  if (node) Noticed(node);
  return node;
}

Handle<SceneObject> Player::Require(const Target& target) const {
  auto node = target.Require();
  Noticed(node);
  return node;
}

void Player::PressAt(Vector2 point) {
  pointer_ = point;
  ui::SendPointerDown(ForHost(pointer_));
  runFrame_();
}

void Player::Hold(const Target& target) { PressAt(Aim(*Require(target))); }

void Player::Release() {
  ui::SendPointerUp(ForHost(pointer_));
  runFrame_();
}

void Player::Click(const Target& target) { ClickAt(Aim(*Require(target))); }

void Player::ClickAt(Vector2 point) {
  PressAt(point);
  Release();
}

void Player::ClickWords(const Target& target, std::string_view words) {
  const auto label = ShownText(*Require(target));
  const auto box = label->CharacterBox(label->Shown().Characters.find(text::ToCodePoints(words)));
  if (!box) throw PlayerError(fmt::format("\"{}\" does not show \"{}\".", label->Object().Path(), words));
  ClickAt(Aim(label->Object(), *box));
}

void Player::Drag(const Target& target, Vector2 way) {
  constexpr int kSteps = 4;
  Hold(target);
  for (int step = 0; step < kSteps; ++step) {
    pointer_ += way / float{kSteps};
    ui::SendPointerMove(ForHost(pointer_));
    runFrame_();
  }
  Release();
}

void Player::Wheel(const Target& target, float notches) {
  ui::SendWheel(ForHost(Aim(*Require(target))), {0, notches});
  runFrame_();
}

void Player::Type(std::string_view text) {
  if (!ui::TextInputArea()) throw PlayerError("No field takes text.");
  for (const char32_t character : text::ToCodePoints(text)) {
    const std::string typed = text::FromCodePoints({&character, 1});
    if (typed.size() > 1) ui::SendComposition(typed);
    ui::SendText(typed);
  }
  runFrame_();
}

void Player::Fill(const Target& field, std::string_view text) {
  const auto node = Require(field);
  Click(node);
  const auto input = node ? node->GetComponent<ui::InputField>() : nullptr;
  if (!input || !input->HasFocus()) {
    throw PlayerError(fmt::format("\"{}\" takes no text.", node ? node->Path() : field.path_));
  }
  ui::SendKey(ui::Key::End);
  for (auto left = text::ToCodePoints(input->GetText()).size(); left > 0; --left) ui::SendKey(ui::Key::Backspace);
  Type(text);
}

void Player::Press(ui::Key key) {
  ui::SendKey(key);
  runFrame_();
}

bool Player::Sees(const Target& target) const { return static_cast<bool>(Find(target)); }

bool Player::CanClick(const Target& target) const {
  const auto node = Find(target);
  return node && !Obstacle(*node, OnScreen(*node, ui::BoundsOf(*node)));
}

std::string Player::Read(const Target& target) const {
  return text::FromCodePoints(ShownText(*Require(target))->Shown().Characters);
}

}  // namespace Orvalis::sandbox
