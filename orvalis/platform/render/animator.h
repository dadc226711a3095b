#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/platform/scene/component.h"

namespace Orvalis::render {

struct ORVALIS_API AnimationClip {
  std::string Name;
  /// In seconds.
  float Length = 0;

  static constexpr auto kFields =
      std::tuple{json::Field("name", &AnimationClip::Name), json::Field("length", &AnimationClip::Length)};
};

/// The clips that an animator can play. Clones of the animator share it.
struct ORVALIS_API AnimatorController {
  std::vector<AnimationClip> Clips;

  static constexpr auto kFields = std::tuple{json::Field("clips", &AnimatorController::Clips)};
};

/// Holds the state and the parameters that steer an object's animation. It moves nothing itself. A parameter that was
/// never set reads as 0 or false.
class ORVALIS_API Animator final : public Component {
 public:
  /// Null for none.
  const std::shared_ptr<AnimatorController>& Controller() const { return controller_; }
  void SetController(std::shared_ptr<AnimatorController> controller) { controller_ = std::move(controller); }

  int Integer(const std::string& name) const { return Read(integers_, name); }
  void SetInteger(const std::string& name, int value) { integers_[name] = value; }

  float Float(const std::string& name) const { return Read(floats_, name); }
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }

  bool Bool(const std::string& name) const { return Read(bools_, name); }
  void SetBool(const std::string& name, bool value) { bools_[name] = value; }

  /// A trigger stays set until it is taken, which tells whether it was.
  void SetTrigger(const std::string& name) { triggers_.insert(name); }
  bool TakeTrigger(const std::string& name) { return triggers_.erase(name) > 0; }

  /// Empty until one is played.
  const std::string& State() const { return state_; }
  void Play(std::string state) { state_ = std::move(state); }

 private:
  template <class T>
  static T Read(const std::map<std::string, T>& values, const std::string& name) {
    const auto found = values.find(name);
    return found == values.end() ? T() : found->second;
  }

  std::map<std::string, int> integers_;
  std::map<std::string, float> floats_;
  std::map<std::string, bool> bools_;
  std::set<std::string> triggers_;
  std::string state_;
  std::shared_ptr<AnimatorController> controller_;

 public:
  static constexpr auto kFields = std::tuple{json::Field("controller", &Animator::controller_)};
};

}  // namespace Orvalis::render
