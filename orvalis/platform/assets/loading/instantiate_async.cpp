/*
 * Wraps cloning in an operation that ends later than its start. Execute queues a call to Finish on
 * the engine, while Hurry runs Finish at once. Whichever comes first makes the clones, and the
 * other finds the operation done and returns.
 */
#include "orvalis/platform/assets/loading/instantiate_async.h"

#include <memory>
#include <string>
#include <utility>

#include "orvalis/platform/scene/engine.h"

namespace Orvalis::assets {
namespace {

using Clones = std::vector<Handle<SceneObject>>;

class InstantiateOperation final : public Operation<Clones> {
 public:
  // The base is initialised before the members, so the name is read from source before it is moved
  // away.
  InstantiateOperation(Handle<SceneObject> source, int count, Handle<SceneObject> parent, std::optional<Pose> pose)
      : Operation("instantiate " + (source ? '"' + source->Name() + '"' : std::string("nothing"))),
        source_(std::move(source)),
        parent_(std::move(parent)),
        pose_(pose),
        count_(count) {}

 private:
  void Execute() override {
    // Held by the call, so that a handle that nobody keeps still ends.
    Engine::Current().CallLater(
        TimeSpan(), [self = std::static_pointer_cast<InstantiateOperation>(shared_from_this())] { self->Finish(); });
  }

  bool Hurry() override {
    Finish();
    return true;
  }

  void Finish() {
    if (IsDone()) return;
    Attempt([this] {
      // Must come before the reserve, where the cast would turn -1 into the largest std::size_t.
      if (count_ < 0) throw ArgumentOutOfRangeError("A count of clones cannot be negative.");
      Clones clones;
      clones.reserve(static_cast<std::size_t>(count_));
      for (int i = 0; i < count_; ++i) {
        // A given pose places every clone at the same position and rotation; without one, each
        // keeps its local pose under the parent.
        clones.push_back(pose_ ? Instantiate(source_, pose_->Position, pose_->Rotation, parent_)
                               : Instantiate(source_, parent_, Keep::LocalPose));
      }
      Complete(std::move(clones));
    });
  }

  Handle<SceneObject> source_;
  Handle<SceneObject> parent_;
  std::optional<Pose> pose_;
  int count_;
};

}  // namespace

LoadHandle<Clones> InstantiateAsync(Handle<SceneObject> source, int count, Handle<SceneObject> parent,
                                    std::optional<Pose> pose) {
  return StartOperation(std::make_shared<InstantiateOperation>(std::move(source), count, std::move(parent), pose));
}

}  // namespace Orvalis::assets
