#pragma once

#include "orvalis/view_kit/screen_adapt/screen_adaptation.h"

/// The real-name module's screen adaptation, with a manager of its own beside the bridge's. A template names an adapter
/// in full: "Orvalis.RealName.ScreenAdapt.RectTransformAdapt".
namespace Orvalis::RealName::ScreenAdapt {

struct Module;
using Kit = view_kit::ScreenAdaptation<Module>;

using view_kit::AdaptBase, view_kit::AdaptBehaviour, view_kit::IAdaptBase;
using view_kit::AnimatorAdaptConfig, view_kit::CallbackAdaptConfig, view_kit::CameraAdaptConfig,
    view_kit::CanvasAdaptConfig, view_kit::GridLayoutGroupAdaptConfig, view_kit::HostEventString,
    view_kit::RectTransformAdaptConfig, view_kit::ScrollRectConfig, view_kit::TransformAdaptConfig;

using AdaptManager = Kit::Manager;
using AnimatorAdapt = Kit::Adapter<view_kit::AnimatorAdapt>;
using CallbackAdapt = Kit::Adapter<view_kit::CallbackAdapt>;
using CameraAdapt = Kit::Adapter<view_kit::CameraAdapt>;
using CanvasAdapt = Kit::Adapter<view_kit::CanvasAdapt>;
using GridLayoutGroupAdapt = Kit::Adapter<view_kit::GridLayoutGroupAdapt>;
using RectTransformAdapt = Kit::Adapter<view_kit::RectTransformAdapt>;
using ScrollRectAdapt = Kit::Adapter<view_kit::ScrollRectAdapt>;
using TransformAdapt = Kit::Adapter<view_kit::TransformAdapt>;

inline constexpr const char* kTemplatePrefix = "Orvalis.RealName.ScreenAdapt.";

/// Makes the adapters known to templates and subscribes the manager's start hook.
inline void Register() { Kit::Register(kTemplatePrefix); }

}  // namespace Orvalis::RealName::ScreenAdapt
