#pragma once

#include <map>
#include <optional>
#include <typeindex>

#include "orvalis/platform/scene/scene_object.h"
#include "orvalis/view_kit/screen_adapt/adapt_manager.h"

namespace Orvalis::view_kit {

/// The base of every adapter. It is registered with its manager from its waking to its destruction, also while its
/// object is inactive. If it outlives the manager's scene, it registers again when the next one has loaded.
class AdaptBehaviour : public Component, public IAdaptBase {
 public:
  static bool IsLandscape() { return AdaptManager::IsLandscape(); }

  /// For a preview: each applies that configuration, if there is one, however the screen lies.
  virtual void ApplyLandscapeConfig() = 0;
  virtual void ApplyPortraitConfig() = 0;

  /// The `T` on the same object, or none. It is looked up only until one is found, and again once that is gone.
  template <std::derived_from<Component> T>
  Handle<T> GetBehaviour() {
    Handle<Component>& cached = siblings_[typeid(T)];
    if (!cached) cached = Object().GetComponent<T>();
    return static_cast<T*>(cached.Get());
  }

 protected:
  /// The live manager of the adapter's module.
  virtual Handle<AdaptManager> Manager() const = 0;

  void OnWake() override;
  void OnDestroy() override;

 private:
  void Register();
  void OnSceneLoaded(const std::string& name);

  Handle<AdaptManager> manager_;
  std::map<std::type_index, Handle<Component>> siblings_;
};

/// Keeps the `TComponent` on its object in the configuration that suits the screen. Without that component, applying
/// and copying throw `MissingObjectError`.
template <class TComponent, class TConfig>
class AdaptBase : public AdaptBehaviour {
 public:
  /// In an orientation without a configuration the component stays as it is.
  std::optional<TConfig> LandscapeConfig;
  std::optional<TConfig> PortraitConfig;

  const std::optional<TConfig>& CurrentConfig() const { return IsLandscape() ? LandscapeConfig : PortraitConfig; }
  Handle<TComponent> mComponent() { return GetBehaviour<TComponent>(); }

  void OnChange() override { ApplyIfSet(CurrentConfig()); }
  void ApplyLandscapeConfig() override { ApplyIfSet(LandscapeConfig); }
  void ApplyPortraitConfig() override { ApplyIfSet(PortraitConfig); }

  /// For authoring: these take the component's present values, and create a configuration that is missing.
  void Copy2LandscapeConfig() { CopyInto(LandscapeConfig); }
  void Copy2PortraitConfig() { CopyInto(PortraitConfig); }
  virtual void Reset() {
    Copy2LandscapeConfig();
    Copy2PortraitConfig();
  }

  static constexpr auto kFields = std::tuple{json::Field("LandscapeConfig", &AdaptBase::LandscapeConfig),
                                             json::Field("PortraitConfig", &AdaptBase::PortraitConfig)};

 protected:
  virtual void ApplyConfig(const TConfig& config) = 0;
  virtual void CopyProperty(TConfig& /*config*/) {}

 private:
  void ApplyIfSet(const std::optional<TConfig>& config) {
    if (config) ApplyConfig(*config);
  }
  void CopyInto(std::optional<TConfig>& config) { CopyProperty(config ? *config : config.emplace()); }
};

}  // namespace Orvalis::view_kit
