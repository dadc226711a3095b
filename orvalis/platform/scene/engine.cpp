#include "orvalis/platform/scene/engine.h"

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/scope_exit.h"
#include "orvalis/platform/scene/internal/world.h"

namespace Orvalis {
namespace {

using internal::ReportFailure;
using Phase = internal::Scheduler::Phase;

struct EngineSlot {
  std::atomic<Engine*> Instance = nullptr;
  std::atomic<bool> Running = false;
  bool LoadingScene = false;
};

EngineSlot& Slot() { return Runtime::Current().Slot<EngineSlot>(); }

void WhileLoadingScene(const std::function<void()>& load) {
  const ScopeExit done([was = std::exchange(Slot().LoadingScene, true)] { Slot().LoadingScene = was; });
  load();
}

/// The first active object at `path`, whose first step is `object` itself.
Handle<SceneObject> MatchActive(const SceneObject& object, std::string_view path) {
  const std::size_t slash = path.find('/');
  if (!object.IsActiveInTree() || object.Name() != path.substr(0, slash)) return {};
  if (slash == path.npos) return object.Find(".");
  for (const auto& child : object.Children()) {
    if (auto found = MatchActive(*child, path.substr(slash + 1))) return found;
  }
  return {};
}

}  // namespace

Engine::Engine()
    : events_(EngineEvents::Current()), time_(GameTime::Current()), world_(std::make_unique<internal::World>(time_)) {
  if (Slot().Instance) throw InvalidOperationError("There is an engine already.");
  Slot().Instance = this;
  Slot().Running = true;
}

Engine::~Engine() {
  Quit();
  Slot().Running = false;
  world_->Close();
  Slot().Instance = nullptr;
  events_.Ended.RaiseEach(ReportFailure);
}

Engine& Engine::Current() {
  Engine* engine = Slot().Instance;
  if (!engine) throw InvalidOperationError("There is no engine.");
  return *engine;
}

bool Engine::IsRunning() { return Runtime::TryCurrent() && Slot().Running; }

void Engine::Start(std::string sceneName, const SceneBuilder& build) {
  if (std::exchange(started_, true)) throw InvalidOperationError("The engine has been started already.");
  events_.BeforeFirstScene.RaiseEach(ReportFailure);
  WhileLoadingScene([&] { BuildScene(std::move(sceneName), build); });
  events_.AfterFirstScene.RaiseEach(ReportFailure);
}

void Engine::Frame(TimeSpan length) {
  if (std::exchange(inFrame_, true)) throw InvalidOperationError("A frame cannot run inside a frame.");
  const ScopeExit leave([this] { inFrame_ = false; });

  const int fixedSteps = time_.Advance(length);
  Runtime::Current().RunMainQueue();
  events_.FrameBegan.RaiseEach(ReportFailure);
  world_->RunStarts();

  for (int step = 0; step < fixedSteps; ++step) {
    world_->RunTick(Component::kFixedStep);
    world_->Routines().Run(Phase::FixedStep);
  }
  world_->RunTick(Component::kUpdate);
  world_->Routines().Run(Phase::Update);
  world_->RunTick(Component::kLateUpdate);

  events_.LateUpdated.RaiseEach(ReportFailure);
  world_->Routines().Run(Phase::EndOfFrame);
  world_->FreeBuried();
}

void Engine::SetPaused(bool paused) {
  if (std::exchange(paused_, paused) == paused) return;
  NotifyComponents([&](Component& component) { component.OnPause(paused); });
  events_.PauseChanged.RaiseEach(ReportFailure, paused);
}

void Engine::SetFocused(bool focused) {
  if (std::exchange(focused_, focused) == focused) return;
  NotifyComponents([&](Component& component) { component.OnFocus(focused); });
  events_.FocusChanged.RaiseEach(ReportFailure, focused);
}

void Engine::Quit() {
  if (std::exchange(quit_, true)) return;
  NotifyComponents([](Component& component) { component.OnQuit(); });
  events_.Quitting.RaiseEach(ReportFailure);
}

void Engine::NotifyComponents(const std::function<void(Component&)>& notify) const {
  for (const auto& component : FindComponents<Component>(Inactive::Include)) {
    if (component && component->stage_ != Component::Stage::Asleep) internal::Guarded([&] { notify(*component); });
  }
}

void Engine::LoadScene(std::string name, const SceneBuilder& build) {
  if (Slot().LoadingScene) {
    // The rest of the load that is under way would mix its objects into this scene.
    CallLater(TimeSpan(), [this, name, build] { LoadScene(name, build); });
    return;
  }
  WhileLoadingScene([&] {
    const auto roots = Roots();
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
      // A destroy handler may have destroyed, kept or adopted one of the others.
      if (*root && !(*root)->kept_ && !(*root)->parent_) (*root)->Destroy();
    }
    BuildScene(std::move(name), build);
  });
}

void Engine::BuildScene(std::string name, const SceneBuilder& build) {
  sceneName_ = name;
  if (build) build();
  events_.SceneLoaded.RaiseEach(ReportFailure, name);
}

std::vector<Handle<SceneObject>> Engine::Roots() const {
  std::vector<Handle<SceneObject>> roots;
  for (const auto& root : world_->Roots()) {
    if (!root->dormant_) roots.emplace_back(*root);
  }
  return roots;
}

void Engine::ForEachObject(Inactive inactive, const std::function<void(const SceneObject&)>& visit) const {
  for (const auto& root : world_->Roots()) {
    if (root->dormant_ || (!root->active_ && inactive == Inactive::Skip)) continue;
    root->Walk(inactive, [&](const SceneObject& object) {
      visit(object);
      return true;
    });
  }
}

Handle<SceneObject> Engine::Find(std::string_view path) const {
  const bool fromRoot = path.starts_with('/');
  for (const auto& root : world_->Roots()) {
    if (auto found = MatchActive(*root, path.substr(fromRoot ? 1 : 0))) return found;
  }
  Handle<SceneObject> found;
  if (fromRoot) return found;
  ForEachObject(Inactive::Skip, [&](const SceneObject& object) {
    if (!found) found = MatchActive(object, path);
  });
  return found;
}

bool Engine::Send(std::string_view path, std::string_view method, std::string_view text) const {
  const auto object = Find(path);
  return object && object->Send(method, text);
}

std::uint64_t Engine::SceneRevision() const { return world_->Revision(); }

RoutineHandle Engine::StartRoutine(Routine routine) { return world_->Routines().Start(std::move(routine), 0); }

RoutineHandle Engine::CallLater(TimeSpan delay, std::function<void()> action) {
  return world_->Routines().CallLater(delay, std::move(action), 0);
}

}  // namespace Orvalis
