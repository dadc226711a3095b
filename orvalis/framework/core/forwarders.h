#pragma once

#include <string_view>
#include <tuple>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/async/event.h"
#include "orvalis/platform/render/visibility.h"
#include "orvalis/platform/scene/engine_event.h"
#include "orvalis/platform/scene/scene_object.h"
#include "orvalis/platform/simulation/triggers.h"

namespace brinnet {

class ORVALIS_API IForwardAnimEvent {
 public:
  virtual void ForwardAnimEvent(std::string_view param) = 0;

 protected:
  ~IForwardAnimEvent() = default;
};

class ORVALIS_API IForwardTriggerEvent {
 public:
  virtual void ReceiveTriggerEnter2D(Orvalis::simulation::Collider2D& c) = 0;
  virtual void ReceiveTriggerExit2D(Orvalis::simulation::Collider2D& c) = 0;

 protected:
  ~IForwardTriggerEvent() = default;
};

/// Passes animation events, by the message "ForwardAnimEvent", to the receivers as they are at that moment. A receiver
/// without an `IForwardAnimEvent` is passed over.
class ORVALIS_API AnimEventForwarder final : public Orvalis::Component {
 public:
  std::vector<Orvalis::Handle<Orvalis::SceneObject>> receivers;

  void ForwardAnimEvent(std::string_view param);

  static constexpr auto kFields = std::tuple{Orvalis::json::Field("receivers", &AnimEventForwarder::receivers)};
  static constexpr auto kMessages =
      std::tuple{Orvalis::Message("ForwardAnimEvent", &AnimEventForwarder::ForwardAnimEvent)};
};

/// Passes 2D trigger contacts to the receivers that it found as it woke. A receiver without an
/// `IForwardTriggerEvent`, or one gone since, is passed over.
class ORVALIS_API Trigger2DForwarder final : public Orvalis::Component, public Orvalis::simulation::TriggerHandler2D {
 public:
  std::vector<Orvalis::Handle<Orvalis::SceneObject>> receivers;

  void OnTriggerEnter2D(Orvalis::simulation::Collider2D& other) override;
  void OnTriggerExit2D(Orvalis::simulation::Collider2D& other) override;

  static constexpr auto kFields = std::tuple{Orvalis::json::Field("receivers", &Trigger2DForwarder::receivers)};

 private:
  void OnWake() override;

  std::vector<Orvalis::Handle<IForwardTriggerEvent>> m_triggerReceivers;
};

/// Raises its events as cameras begin and cease to see a renderer of its object. Any thread may subscribe.
class ORVALIS_API ForwardOnVisible final : public Orvalis::Component, public Orvalis::render::VisibilityHandler {
 public:
  Orvalis::Event<> ForwardOnBecameVisible;
  Orvalis::Event<> ForwardOnBecameInvisible;

  void OnBecameVisible() override { ForwardOnBecameVisible.Raise(); }
  void OnBecameInvisible() override { ForwardOnBecameInvisible.Raise(); }
};

/// The same with call lists.
class ORVALIS_API VisibilityCallback final : public Orvalis::Component, public Orvalis::render::VisibilityHandler {
 public:
  Orvalis::EngineEvent<>& onVisible() { return onVisible_; }
  Orvalis::EngineEvent<>& onInvisible() { return onInvisible_; }

  void OnBecameVisible() override { onVisible_.Invoke(); }
  void OnBecameInvisible() override { onInvisible_.Invoke(); }

 private:
  Orvalis::EngineEvent<> onVisible_;
  Orvalis::EngineEvent<> onInvisible_;
};

}  // namespace brinnet
