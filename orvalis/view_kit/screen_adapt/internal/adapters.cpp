#include "orvalis/view_kit/screen_adapt/internal/adapters.h"

#include "orvalis/base/text/ascii.h"
#include "orvalis/base/text/number.h"
#include "orvalis/base/text/strings.h"
#include "orvalis/platform/device/console.h"

namespace Orvalis::view_kit {
namespace {

void SetParameter(render::Animator& animator, const std::string& entry) {
  const std::vector<std::string> parts = text::Split(entry, '|');
  const auto malformed = [&] { return FormatError("The animator parameter \"" + entry + "\" is malformed."); };
  const auto part = [&](std::size_t index) { return index < parts.size() ? parts[index] : throw malformed(); };
  const auto value = [&](auto parse) {
    const auto parsed = parse(part(2));
    return parsed ? *parsed : throw malformed();
  };

  const std::string type = text::ToLower(parts.front());
  if (type == "int") {
    animator.SetInteger(part(1), value(text::ParseNumber<int>));
  } else if (type == "float") {
    animator.SetFloat(part(1), value(text::ParseNumber<float>));
  } else if (type == "bool") {
    animator.SetBool(part(1), value(text::ParseBool));
  } else if (type == "trigger") {
    animator.SetTrigger(part(1));
  } else {
    console::Error("不支持的类型：" + type);
  }
}

}  // namespace

void AnimatorAdapt::ApplyConfig(const AnimatorAdaptConfig& config) {
  for (const std::string& entry : config.animParams) SetParameter(*mComponent(), entry);
  if (!config.animName.empty()) mComponent()->Play(config.animName);
}

void CallbackAdapt::ApplyConfig(const CallbackAdaptConfig& config) { config.changeCallback.Raise(config.param); }

void CameraAdapt::ApplyConfig(const CameraAdaptConfig& config) {
  mComponent()->SetOrthographicSize(config.orthographicSize);
}

void CameraAdapt::CopyProperty(CameraAdaptConfig& config) {
  config.orthographicSize = mComponent()->OrthographicSize();
}

void CanvasAdapt::ApplyConfig(const CanvasAdaptConfig& config) {
  ui::CanvasScaler& scaler = *mComponent();
  scaler.SetReferenceResolution(config.referenceResolution);
  scaler.SetMatch(config.matchWidthOrHeight);
}

void CanvasAdapt::CopyProperty(CanvasAdaptConfig& config) {
  const ui::CanvasScaler& scaler = *mComponent();
  config = {.referenceResolution = scaler.ReferenceResolution(), .matchWidthOrHeight = scaler.Match()};
}

void GridLayoutGroupAdapt::ApplyConfig(const GridLayoutGroupAdaptConfig& config) {
  ui::GridLayout& grid = *mComponent();
  grid.SetPadding(config.padding);
  grid.SetCellSize(config.cellSize);
  grid.SetSpacing(config.spacing);
  grid.SetStartCorner(config.startCorner);
  grid.SetStartAxis(config.startAxis);
  grid.SetChildAlignment(config.childAlignment);
  grid.SetConstraint(config.constraint);
  grid.SetConstraintCount(config.constraintCount);
}

void GridLayoutGroupAdapt::CopyProperty(GridLayoutGroupAdaptConfig& config) {
  const ui::GridLayout& grid = *mComponent();
  config = {.padding = grid.GetPadding(),
            .cellSize = grid.CellSize(),
            .spacing = grid.Spacing(),
            .startCorner = grid.StartCorner(),
            .startAxis = grid.StartAxis(),
            .childAlignment = grid.ChildAlignment(),
            .constraint = grid.Constraint(),
            .constraintCount = grid.ConstraintCount()};
}

void RectTransformAdapt::ApplyConfig(const RectTransformAdaptConfig& config) {
  ui::Rectangle& rectangle = *mComponent();
  if (config.useIsActive) Object().SetActive(config.isActive);
  rectangle.SetAnchorMin(config.anchorMin);
  rectangle.SetAnchorMax(config.anchorMax);
  rectangle.SetExtraSize(config.sizeDelta);
  rectangle.SetAnchoredPosition(config.anchoredPosition);
  GetTransform().SetLocalAngles(config.localEulerAngles);
  GetTransform().SetLocalScale(config.localScale);
  rectangle.SetPivot(config.pivot);
}

void RectTransformAdapt::CopyProperty(RectTransformAdaptConfig& config) {
  const ui::Rectangle& rectangle = *mComponent();
  config = {.useIsActive = config.useIsActive,
            .isActive = Object().IsActive(),
            .anchorMin = rectangle.AnchorMin(),
            .anchorMax = rectangle.AnchorMax(),
            .sizeDelta = rectangle.ExtraSize(),
            .localPosition = GetTransform().LocalPosition(),
            .anchoredPosition = {rectangle.AnchoredPosition(), 0},
            .localEulerAngles = GetTransform().LocalAngles(),
            .localScale = GetTransform().LocalScale(),
            .pivot = rectangle.Pivot()};
}

void ScrollRectAdapt::ApplyConfig(const ScrollRectConfig& config) {
  ui::ScrollView& view = *mComponent();
  view.SetScrollsVertically(config.vertical);
  view.SetScrollsHorizontally(config.horizontal);
}

void ScrollRectAdapt::CopyProperty(ScrollRectConfig& config) {
  const ui::ScrollView& view = *mComponent();
  config = {.vertical = view.ScrollsVertically(), .horizontal = view.ScrollsHorizontally()};
}

void TransformAdapt::ApplyConfig(const TransformAdaptConfig& config) {
  Transform& transform = GetTransform();
  Object().SetActive(config.isActive);
  transform.SetLocalPosition(config.localPosition);
  transform.SetLocalAngles(config.localEulerAngles);
  transform.SetLocalScale(config.localScale);
}

void TransformAdapt::CopyProperty(TransformAdaptConfig& config) {
  const Transform& transform = GetTransform();
  config = {.updateApply = config.updateApply,
            .isActive = Object().IsActive(),
            .localPosition = transform.LocalPosition(),
            .localEulerAngles = transform.LocalAngles(),
            .localScale = transform.LocalScale()};
}

void TransformAdapt::OnLateUpdate() {
  if (const auto& config = CurrentConfig(); config && config->updateApply) ApplyConfig(*config);
}

}  // namespace Orvalis::view_kit
