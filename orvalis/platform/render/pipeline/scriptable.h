#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/text/enum.h"
#include "orvalis/platform/render/pipeline/commands.h"

namespace Orvalis::render {

/// Where in a camera's frame a pass runs; passes of one point run in the order they were enqueued.
ORVALIS_ENUM(RenderPassEvent, std::int32_t, BeforeRendering = 0, BeforeRenderingOpaques = 250,
             AfterRenderingOpaques = 300, BeforeRenderingTransparents = 450, AfterRenderingTransparents = 500,
             AfterRendering = 1000);

/// One pass of a camera's frame. Main thread only.
class ORVALIS_API ScriptableRenderPass {
 public:
  virtual ~ScriptableRenderPass() = default;

  RenderPassEvent renderPassEvent = RenderPassEvent::AfterRenderingOpaques;

  /// Before the pass runs, with a buffer that runs before it.
  virtual void OnCameraSetup(CommandBuffer& /*cmd*/, const RenderingData& /*renderingData*/) {}
  virtual void Execute(ScriptableRenderContext& context, const RenderingData& renderingData) = 0;
  virtual void OnCameraCleanup(CommandBuffer& /*cmd*/) {}

  /// The target that the pass draws into, set as it starts; none keeps the camera's.
  void ConfigureTarget(std::shared_ptr<RTHandle> target) { colorTarget_ = std::move(target); }
  /// Clears the target's colour as the pass starts.
  void ConfigureClear(ui::Color color) { clearColor_ = color; }

  const std::shared_ptr<RTHandle>& ColorTarget() const { return colorTarget_; }
  const std::optional<ui::Color>& ClearColor() const { return clearColor_; }

 private:
  std::shared_ptr<RTHandle> colorTarget_;
  std::optional<ui::Color> clearColor_;
};

/// Runs a camera's passes: those that its features enqueue, and any of its own from `Setup`.
class ORVALIS_API ScriptableRenderer {
 public:
  virtual ~ScriptableRenderer() = default;

  void EnqueuePass(std::shared_ptr<ScriptableRenderPass> pass) { queue_.push_back(std::move(pass)); }

  /// After the features have added theirs.
  virtual void Setup(ScriptableRenderContext& context, RenderingData& renderingData) = 0;

 private:
  friend class RenderPipeline;
  std::vector<std::shared_ptr<ScriptableRenderPass>> queue_;
};

/// Adds passes to the cameras of a renderer.
class ORVALIS_API ScriptableRendererFeature {
 public:
  virtual ~ScriptableRendererFeature() = default;

  bool isActive = true;

  /// When the renderer is made.
  virtual void Create() = 0;
  /// For every camera, every frame.
  virtual void AddRenderPasses(ScriptableRenderer& renderer, RenderingData& renderingData) = 0;
  /// When the renderer ends.
  virtual void Dispose(bool /*disposing*/) {}
};

/// The asset that makes a renderer, with the features that it carries.
class ORVALIS_API ScriptableRendererData {
 public:
  virtual ~ScriptableRendererData() = default;

  std::vector<std::shared_ptr<ScriptableRendererFeature>> rendererFeatures;

  virtual std::unique_ptr<ScriptableRenderer> Create() = 0;
};

/// Renders cameras with one renderer: culls, enqueues, orders by injection point and records. Nothing is rasterised in
/// 3D; what the passes did is in the context. Main thread only.
class ORVALIS_API RenderPipeline {
 public:
  /// Creates the renderer and its features.
  explicit RenderPipeline(std::shared_ptr<ScriptableRendererData> data);
  /// Disposes the features.
  ~RenderPipeline();
  RenderPipeline(const RenderPipeline&) = delete;
  RenderPipeline& operator=(const RenderPipeline&) = delete;

  /// One frame of one camera.
  void Render(ScriptableRenderContext& context, const Handle<Camera>& camera, CameraType type = CameraType::Game);

  ScriptableRenderer& Renderer() { return *renderer_; }

 private:
  std::shared_ptr<ScriptableRendererData> data_;
  std::unique_ptr<ScriptableRenderer> renderer_;
};

}  // namespace Orvalis::render
