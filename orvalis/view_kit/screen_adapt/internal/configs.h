#pragma once

#include <string>
#include <vector>

#include "orvalis/platform/ui/input/authored_event.h"
#include "orvalis/platform/ui/layout/grid_layout.h"

// What each adapter holds for one orientation. A member that a template leaves out has the value of a new component.
namespace Orvalis::view_kit {

using HostEventString = ui::AuthoredEvent<std::string>;

struct AnimatorAdaptConfig {
  /// Each is "int|name|3", "float|name|0.5", "bool|name|true" or "trigger|name", with the type in any case.
  std::vector<std::string> animParams;
  /// The state to play afterwards, unless empty.
  std::string animName;

  static constexpr auto kFields = std::tuple{json::Field("animParams", &AnimatorAdaptConfig::animParams),
                                             json::Field("animName", &AnimatorAdaptConfig::animName)};
};

struct CallbackAdaptConfig {
  std::string param;
  HostEventString changeCallback;

  static constexpr auto kFields = std::tuple{json::Field("param", &CallbackAdaptConfig::param),
                                             json::Field("changeCallback", &CallbackAdaptConfig::changeCallback)};
};

struct CameraAdaptConfig {
  float orthographicSize = 5;

  static constexpr auto kFields = std::tuple{json::Field("orthographicSize", &CameraAdaptConfig::orthographicSize)};
};

struct CanvasAdaptConfig {
  Vector2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;

  static constexpr auto kFields =
      std::tuple{json::Field("referenceResolution", &CanvasAdaptConfig::referenceResolution),
                 json::Field("matchWidthOrHeight", &CanvasAdaptConfig::matchWidthOrHeight)};
};

struct GridLayoutGroupAdaptConfig {
  ui::Padding padding;
  Vector2 cellSize{100};
  Vector2 spacing{0};
  ui::GridCorner startCorner = ui::GridCorner::TopLeft;
  ui::GridAxis startAxis = ui::GridAxis::Horizontal;
  ui::Alignment childAlignment = ui::Alignment::TopLeft;
  ui::GridConstraint constraint = ui::GridConstraint::None;
  int constraintCount = 2;

  using Self = GridLayoutGroupAdaptConfig;
  static constexpr auto kFields =
      std::tuple{json::Field("padding", &Self::padding),       json::Field("cellSize", &Self::cellSize),
                 json::Field("spacing", &Self::spacing),       json::Field("startCorner", &Self::startCorner),
                 json::Field("startAxis", &Self::startAxis),   json::Field("childAlignment", &Self::childAlignment),
                 json::Field("constraint", &Self::constraint), json::Field("constraintCount", &Self::constraintCount)};
};

struct RectTransformAdaptConfig {
  /// Whether `isActive` is applied.
  bool useIsActive = false;
  bool isActive = true;
  Vector2 anchorMin{0.5f};
  Vector2 anchorMax{0.5f};
  Vector2 sizeDelta{100};
  /// Copied but never applied: x and y of `anchoredPosition` place the node.
  Vector3 localPosition{0};
  Vector3 anchoredPosition{0};
  Vector3 localEulerAngles{0};
  Vector3 localScale{1};
  Vector2 pivot{0.5f};

  using Self = RectTransformAdaptConfig;
  static constexpr auto kFields = std::tuple{json::Field("useIsActive", &Self::useIsActive),
                                             json::Field("isActive", &Self::isActive),
                                             json::Field("anchorMin", &Self::anchorMin),
                                             json::Field("anchorMax", &Self::anchorMax),
                                             json::Field("sizeDelta", &Self::sizeDelta),
                                             json::Field("localPosition", &Self::localPosition),
                                             json::Field("anchoredPosition", &Self::anchoredPosition),
                                             json::Field("localEulerAngles", &Self::localEulerAngles),
                                             json::Field("localScale", &Self::localScale),
                                             json::Field("pivot", &Self::pivot)};
};

struct ScrollRectConfig {
  bool vertical = true;
  bool horizontal = false;

  static constexpr auto kFields = std::tuple{json::Field("vertical", &ScrollRectConfig::vertical),
                                             json::Field("horizontal", &ScrollRectConfig::horizontal)};
};

struct TransformAdaptConfig {
  /// Applies this again late in every frame, against whatever else moves the object.
  bool updateApply = false;
  bool isActive = true;
  Vector3 localPosition{0};
  Vector3 localEulerAngles{0};
  Vector3 localScale{1};

  using Self = TransformAdaptConfig;
  static constexpr auto kFields = std::tuple{
      json::Field("updateApply", &Self::updateApply), json::Field("isActive", &Self::isActive),
      json::Field("localPosition", &Self::localPosition), json::Field("localEulerAngles", &Self::localEulerAngles),
      json::Field("localScale", &Self::localScale)};
};

}  // namespace Orvalis::view_kit
