/*
 * Records what a frame would draw instead of drawing it. Buffers collect commands, and a context
 * copies them into its executed list, in order with the draws that it filters and sorts itself.
 * The pool's free buffers and the global textures live in the runtime, so they outlast any
 * context. A caller gets a buffer, fills it, executes it and only then releases it, because
 * releasing empties it.
 */
#include "orvalis/platform/render/pipeline/commands.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "orvalis/base/async/runtime.h"
#include "orvalis/platform/render/camera.h"
#include "orvalis/platform/scene/scene_object.h"

namespace Orvalis::render {
namespace {

// `Created` rises only when `Free` is empty, so a count that grows frame after frame points to
// buffers that are not being released.
struct Pool {
  std::vector<std::shared_ptr<CommandBuffer>> Free;
  std::size_t Created = 0;
};

struct Globals {
  std::map<std::string, std::shared_ptr<RTHandle>, std::less<>> Textures;
};

// Without a material a renderer counts as queue 2000, which is also a new material's default and
// lies in the opaque range.
int QueueOf(const Renderer& renderer) { return renderer.GetMaterial() ? renderer.GetMaterial()->RenderQueue() : 2000; }

// The square orders distances as well as the root would: an offset of (3, 4, 0) gives 25. Without
// a camera all distances tie at 0, leaving the other sort keys to decide.
float DistanceSquared(const Renderer& renderer, const CameraData& camera) {
  if (!camera.Camera) return 0;
  const Vector3 way = renderer.GetTransform().Position() - camera.Camera->GetTransform().Position();
  return way.x * way.x + way.y * way.y + way.z * way.z;
}

}  // namespace

void CommandBuffer::SetRenderTarget(std::shared_ptr<RTHandle> target) {
  // The name is copied out before the next statement moves the target away; a null target is
  // recorded with an empty name.
  std::string name = target ? target->Sampling().Name : std::string();
  commands_.push_back({.Kind = CommandKind::SetRenderTarget, .Name = std::move(name), .Texture = std::move(target)});
}

std::shared_ptr<CommandBuffer> CommandBufferPool::Get() {
  Pool& pool = Runtime::Current().Slot<Pool>();
  if (pool.Free.empty()) {
    ++pool.Created;
    return std::make_shared<CommandBuffer>();
  }
  auto buffer = std::move(pool.Free.back());
  pool.Free.pop_back();
  return buffer;
}

void CommandBufferPool::Release(std::shared_ptr<CommandBuffer> buffer) {
  if (!buffer) return;
  // Clearing also drops the textures that the commands hold, so an idle buffer keeps none alive.
  // Release a buffer once only: a second time would list it twice and lend it to two callers.
  buffer->Clear();
  Runtime::Current().Slot<Pool>().Free.push_back(std::move(buffer));
}

std::size_t CommandBufferPool::Created() { return Runtime::Current().Slot<Pool>().Created; }

void ScriptableRenderContext::ExecuteCommandBuffer(const CommandBuffer& buffer) {
  auto& globals = Runtime::Current().Slot<Globals>().Textures;
  for (const Command& command : buffer.commands_) {
    // A global changes when the buffer is executed, not when it is recorded. A null texture is
    // stored as such and reads like a name that was never set.
    if (command.Kind == CommandKind::SetGlobalTexture) globals.insert_or_assign(command.Name, command.Texture);
    executed_.push_back(command);
  }
}

void ScriptableRenderContext::DrawRenderers(const RenderingData& data, const DrawingSettings& drawing,
                                            const FilteringSettings& filtering) {
  Command draw{.Kind = CommandKind::DrawRenderers,
               .Name = drawing.OverrideShader ? drawing.OverrideShader->Name : std::string(),
               .ShaderPass = drawing.OverrideShaderPassIndex};
  for (const auto& renderer : data.CullResults.VisibleRenderers) {
    if (!renderer) continue;
    const int queue = QueueOf(*renderer);
    // The layer number picks a bit of the mask: a mask of 8 takes only layer 3.
    const bool layered = (filtering.LayerMask >> renderer->Object().Layer()) & 1u;
    if (layered && queue >= filtering.Range.LowerBound && queue <= filtering.Range.UpperBound) {
      draw.Drawn.push_back(renderer);
    }
  }
  const CameraData& camera = data.CameraData;
  // With `None` the renderers stay in culled order.
  if (drawing.Sorting != SortingCriteria::None) {
    // Each renderer's place in the culled list breaks ties, which keeps the order stable.
    std::vector<std::tuple<int, int, float, std::size_t>> keys;
    for (std::size_t index = 0; index < draw.Drawn.size(); ++index) {
      const Renderer& renderer = *draw.Drawn[index];
      const float distance = DistanceSquared(renderer, camera);
      if (drawing.Sorting == SortingCriteria::CommonTransparent) {
        // By sorting layer, then queue, then back to front.
        keys.emplace_back(renderer.SortingLayer(), QueueOf(renderer), -distance, index);
      } else {
        // By queue, then front to back.
        keys.emplace_back(QueueOf(renderer), 0, distance, index);
      }
    }
    // Tuples compare member by member, so the negated distance puts far renderers first: squares
    // of 4 and 25 become -4 and -25, and the one at 25 is drawn first.
    std::ranges::sort(keys);
    std::vector<Handle<Renderer>> sorted;
    sorted.reserve(keys.size());
    for (const auto& key : keys) sorted.push_back(draw.Drawn[std::get<3>(key)]);
    draw.Drawn = std::move(sorted);
  }
  // The draw is recorded even when no renderer passed the filter.
  executed_.push_back(std::move(draw));
}

std::shared_ptr<RTHandle> GlobalTexture(const std::string& name) {
  const auto& globals = Runtime::Current().Slot<Globals>().Textures;
  const auto found = globals.find(name);
  return found == globals.end() ? nullptr : found->second;
}

}  // namespace Orvalis::render
