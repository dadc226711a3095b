#pragma once

#include <optional>
#include <string>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/async/event.h"
#include "orvalis/base/json/field.h"
#include "orvalis/platform/scene/scene_object.h"

namespace Orvalis::ui {

/// A `SceneObject::Send` that a template has set up.
struct ORVALIS_API AuthoredCall {
  Handle<SceneObject> Target;
  std::string Message;
  /// Sent in place of the event's own text.
  std::optional<std::string> Text;

  void Send(std::string_view eventText = {}) const {
    if (Target) Target->Send(Message, Text ? *Text : eventText);
  }

  static constexpr auto kFields =
      std::tuple{json::Field("target", &AuthoredCall::Target), json::Field("message", &AuthoredCall::Message),
                 json::Field("text", &AuthoredCall::Text)};
};

/// An event, without arguments or with one text, to which a template can add calls:
///
///     "Button": {"clicked": {"calls": [{"target": "/", "message": "Close"}]}}
///
/// They run before the handlers that code adds. `Clear` leaves them, `ClearCalls` drops them, and a clone gets only
/// them.
template <class... Args>
class ORVALIS_API AuthoredEvent : private Event<void(Args...)> {
  using Handlers = Event<void(Args...)>;

 public:
  AuthoredEvent() = default;
  AuthoredEvent(const AuthoredEvent& other) : Handlers(), calls_(other.calls_) {}
  AuthoredEvent& operator=(const AuthoredEvent& other) {
    calls_ = other.calls_;
    return *this;
  }

  using Handlers::Add, Handlers::Remove, Handlers::operator+=, Handlers::operator-=, Handlers::Clear;

  void ClearCalls() { calls_.clear(); }

  void Raise(const Args&... args) const {
    for (const AuthoredCall& call : calls_) call.Send(args...);
    Handlers::Raise(args...);
  }

 private:
  std::vector<AuthoredCall> calls_;

 public:
  static constexpr auto kFields = std::tuple{json::Field("calls", &AuthoredEvent::calls_)};
};

}  // namespace Orvalis::ui
