/*
 * Runs one camera's frame: culls, lets the active features and then the renderer enqueue passes,
 * sorts them, and runs each between a setup and a cleanup buffer. The context receives everything
 * in that order. The features are created with the pipeline and disposed with it, active or not.
 */
#include "orvalis/platform/render/pipeline/scriptable.h"

#include <algorithm>

#include "orvalis/platform/render/camera.h"
#include "orvalis/platform/scene/engine.h"

namespace Orvalis::render {
namespace {

CullingResults Cull() {
  CullingResults results;
  for (const auto& renderer : Engine::Current().FindComponents<render::Renderer>()) {
    if (renderer->IsActiveAndEnabled()) results.VisibleRenderers.push_back(renderer);
  }
  return results;
}

}  // namespace

// `data_` is declared before `renderer_`, so it is already set when it makes the renderer. It must
// not be null.
RenderPipeline::RenderPipeline(std::shared_ptr<ScriptableRendererData> data)
    : data_(std::move(data)), renderer_(data_->Create()) {
  for (const auto& feature : data_->rendererFeatures) feature->Create();
}

RenderPipeline::~RenderPipeline() {
  for (const auto& feature : data_->rendererFeatures) feature->Dispose(true);
}

void RenderPipeline::Render(ScriptableRenderContext& context, const Handle<Camera>& camera, CameraType type) {
  RenderingData data{.CameraData = {.Camera = camera, .Type = type}, .CullResults = Cull()};
  // The queue survives from the previous frame, whose passes would otherwise run again.
  renderer_->queue_.clear();
  for (const auto& feature : data_->rendererFeatures) {
    if (feature->isActive) feature->AddRenderPasses(*renderer_, data);
  }
  renderer_->Setup(context, data);
  // By injection point, and in the order of enqueueing within one. A pass may enqueue others as it runs.
  std::vector<std::pair<RenderPassEvent, std::size_t>> order;
  order.reserve(renderer_->queue_.size());
  for (std::size_t index = 0; index < renderer_->queue_.size(); ++index) {
    order.emplace_back(renderer_->queue_[index]->renderPassEvent, index);
  }
  // Pairs compare by event, then by index: events 500, 300, 300 run as indices 1, 2, 0. Passes
  // from `Setup` were enqueued last, so they follow the features' at the same point.
  std::ranges::sort(order);
  std::vector<std::shared_ptr<ScriptableRenderPass>> ordered;
  ordered.reserve(order.size());
  // The copy keeps the loop below steady when a running pass enqueues another; that one joins only
  // the queue, not this frame's order.
  for (const auto& [event, index] : order) ordered.push_back(renderer_->queue_[index]);

  for (const auto& pass : ordered) {
    const auto setup = CommandBufferPool::Get();
    pass->OnCameraSetup(*setup, data);
    // The target is set before the clear so that the clear applies to it, and both follow what the
    // pass itself recorded in its setup.
    if (pass->ColorTarget()) setup->SetRenderTarget(pass->ColorTarget());
    if (pass->ClearColor()) setup->ClearRenderTarget(*pass->ClearColor());
    context.ExecuteCommandBuffer(*setup);
    CommandBufferPool::Release(setup);

    pass->Execute(context, data);

    const auto cleanup = CommandBufferPool::Get();
    pass->OnCameraCleanup(*cleanup);
    context.ExecuteCommandBuffer(*cleanup);
    CommandBufferPool::Release(cleanup);
  }
}

}  // namespace Orvalis::render
