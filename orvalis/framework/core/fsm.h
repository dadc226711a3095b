#pragma once

#include <memory>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/error.h"

namespace brinnet {

/// Runs one state at a time for its owner, a `T`. States choose what follows them. Not synchronised.
template <class T>
class ORVALIS_API FSM {
 public:
  /// A state. `Enter` and `Update` give the state to change to, or null to stay.
  class State {
   public:
    virtual ~State() = default;

    virtual std::shared_ptr<State> Enter(T& /*self*/) { return nullptr; }
    virtual std::shared_ptr<State> Update(T& /*self*/) { return nullptr; }
    virtual void Exit(T& /*self*/) {}
    /// Throws unless a state class names itself.
    virtual std::string name() const { throw Orvalis::Error("Unimplemented"); }
  };

  /// Null while stopped.
  const std::shared_ptr<State>& runningState() const { return state; }

  void Run(T& self, std::shared_ptr<State> initialState) { ChangeState(self, std::move(initialState)); }

  /// Without `Exit`.
  void Stop() { state = nullptr; }

  void Update(T& self) {
    if (!state) return;
    // The state is held for the call, which may replace it.
    const std::shared_ptr<State> running = state;
    ChangeState(self, running->Update(self));
  }

  /// Exits the running state, also when it is the next one, and enters the next, then whatever its `Enter` gives.
  /// Null changes nothing. What a state throws reaches the caller.
  void ChangeState(T& self, std::shared_ptr<State> nextState) {
    while (nextState) {
      if (const std::shared_ptr<State> previous = state) previous->Exit(self);
      state = nextState;
      nextState = nextState->Enter(self);
    }
  }

 private:
  std::shared_ptr<State> state;
};

/// A state that names itself by a value.
template <class T>
class ORVALIS_API FSMStateIdent {
 public:
  virtual T ident() const = 0;

 protected:
  ~FSMStateIdent() = default;
};

}  // namespace brinnet
