#pragma once

#include "orvalis/platform/render/animator.h"
#include "orvalis/platform/render/camera.h"
#include "orvalis/platform/ui/layout/canvas.h"
#include "orvalis/platform/ui/widgets/scroll_view.h"
#include "orvalis/view_kit/screen_adapt/internal/adapt_base.h"
#include "orvalis/view_kit/screen_adapt/internal/configs.h"

// The kinds of adapter. `ScreenAdaptation` ties each to a module's manager, which makes it a class that can be added.
namespace Orvalis::view_kit {

/// A parameter of an unknown type is logged and skipped. A malformed one throws `FormatError`, which ends the applying.
class AnimatorAdapt : public AdaptBase<render::Animator, AnimatorAdaptConfig> {
 protected:
  void ApplyConfig(const AnimatorAdaptConfig& config) override;
};

/// Raises the configuration's event with its text.
class CallbackAdapt : public AdaptBase<Component, CallbackAdaptConfig> {
 protected:
  void ApplyConfig(const CallbackAdaptConfig& config) override;
};

class CameraAdapt : public AdaptBase<render::Camera, CameraAdaptConfig> {
 protected:
  void ApplyConfig(const CameraAdaptConfig& config) override;
  void CopyProperty(CameraAdaptConfig& config) override;
};

class CanvasAdapt : public AdaptBase<ui::CanvasScaler, CanvasAdaptConfig> {
 protected:
  void ApplyConfig(const CanvasAdaptConfig& config) override;
  void CopyProperty(CanvasAdaptConfig& config) override;
};

class GridLayoutGroupAdapt : public AdaptBase<ui::GridLayout, GridLayoutGroupAdaptConfig> {
 protected:
  void ApplyConfig(const GridLayoutGroupAdaptConfig& config) override;
  void CopyProperty(GridLayoutGroupAdaptConfig& config) override;
};

class RectTransformAdapt : public AdaptBase<ui::Rectangle, RectTransformAdaptConfig> {
 protected:
  void ApplyConfig(const RectTransformAdaptConfig& config) override;
  void CopyProperty(RectTransformAdaptConfig& config) override;
};

class ScrollRectAdapt : public AdaptBase<ui::ScrollView, ScrollRectConfig> {
 protected:
  void ApplyConfig(const ScrollRectConfig& config) override;
  void CopyProperty(ScrollRectConfig& config) override;
};

class TransformAdapt : public AdaptBase<Transform, TransformAdaptConfig> {
 protected:
  void ApplyConfig(const TransformAdaptConfig& config) override;
  void CopyProperty(TransformAdaptConfig& config) override;

 private:
  void OnLateUpdate() override;
};

}  // namespace Orvalis::view_kit
