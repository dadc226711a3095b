#pragma once

#include "orvalis/view_kit/screen_adapt/screen_adaptation.h"

/// The bridge's screen adaptation. A template names an adapter in full: "Orvalis.ScreenAdapt.CanvasAdapt".
namespace Orvalis::ScreenAdapt {

struct Module;
using Kit = view_kit::ScreenAdaptation<Module>;

using view_kit::AdaptBase, view_kit::AdaptBehaviour, view_kit::IAdaptBase;

using AdaptManager = Kit::Manager;
using AnimatorAdapt = Kit::Adapter<view_kit::AnimatorAdapt>;
using CallbackAdapt = Kit::Adapter<view_kit::CallbackAdapt>;
using CameraAdapt = Kit::Adapter<view_kit::CameraAdapt>;
using CanvasAdapt = Kit::Adapter<view_kit::CanvasAdapt>;
using GridLayoutGroupAdapt = Kit::Adapter<view_kit::GridLayoutGroupAdapt>;
using RectTransformAdapt = Kit::Adapter<view_kit::RectTransformAdapt>;
using ScrollRectAdapt = Kit::Adapter<view_kit::ScrollRectAdapt>;
using TransformAdapt = Kit::Adapter<view_kit::TransformAdapt>;

}  // namespace Orvalis::ScreenAdapt
