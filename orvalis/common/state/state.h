#pragma once

#include <memory>

#include "orvalis/base/api.h"

/// A minimal state pattern for game logic. Nothing here is safe from several threads at once.
///
/// Inside this namespace the class `Context` hides the threads' `Orvalis::Context`, so write that one in full.
namespace Orvalis::Utils {

class IContext;

class ORVALIS_API IState {
 public:
  virtual ~IState() = default;

  /// Null while the state is not current. It is set during both `Start` and `End`.
  virtual IContext* Context() const = 0;
  virtual void SetContext(IContext* context) = 0;

  /// True skips this tick's `Update`.
  virtual bool Request() = 0;

  virtual void Start() = 0;
  virtual void Update() = 0;
  virtual void End() = 0;
};

class ORVALIS_API IContext {
 public:
  virtual ~IContext() = default;

  /// Null when there is none.
  virtual std::shared_ptr<IState> State() const = 0;

  /// Ends the current state and starts `state`, unless they are the same. A state may call it from its `Start` or
  /// `Update`, but not from its `End`.
  virtual void SetState(std::shared_ptr<IState> state) = 0;

  virtual void Update() = 0;
};

/// A state that is updated on every tick. Override the steps that have work.
class ORVALIS_API State : public IState {
 public:
  IContext* Context() const final { return context_; }
  void SetContext(IContext* context) final { context_ = context; }
  bool Request() final { return false; }

  void Start() override {}
  void Update() override {}
  void End() override {}

 private:
  IContext* context_ = nullptr;
};

/// Holds at most one current state.
class ORVALIS_API Context : public IContext {
 public:
  Context() = default;
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  /// Detaches the current state without ending it.
  ~Context() override;

  std::shared_ptr<IState> State() const override { return state_; }
  void SetState(std::shared_ptr<IState> state) override;
  void Update() override;

 private:
  std::shared_ptr<IState> state_;
};

}  // namespace Orvalis::Utils
