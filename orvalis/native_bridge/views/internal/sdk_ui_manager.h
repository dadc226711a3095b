#pragma once

#include "orvalis/platform/device/console.h"
#include "orvalis/platform/scene/scene_object.h"

/// Keeps the SDK canvas, with all that is on it, through every change of scene and until the application quits.
class SDKUIManager final : public Orvalis::Component {
 private:
  void OnWake() override { Object().KeepAcrossScenes(); }

  void OnQuit() override {
    Orvalis::console::Info("Application is quitting - Destroying SDKUIManager");
    Object().Destroy();
  }
};
