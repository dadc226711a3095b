#pragma once

#include <memory>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/platform/render/pipeline/scriptable.h"

namespace brinnet {

/// Adds three passes to every camera but a preview one: each draws the renderers of its layers with a replacement
/// shader into a texture of half the screen's size, and lets all shaders read it by a global name. The passes are
/// made by `Create`, so their textures keep the screen size of that moment. Main thread only.
class ORVALIS_API BrinnetRenderPassFeature final : public Orvalis::render::ScriptableRendererFeature {
 public:
  /// What one pass draws and where.
  struct Settings {
    bool isActive = false;
    Orvalis::render::RenderPassEvent renderPassEvent = Orvalis::render::RenderPassEvent::AfterRenderingTransparents;
    enum class RenderQueueType { Opaque, Transparent } renderQueueType = RenderQueueType::Opaque;
    std::uint32_t layerMask = 0;
    std::shared_ptr<const Orvalis::render::Shader> overrideShader;
    int overrideShaderPassIndex = 0;
    std::string targetDestinationID;
    Orvalis::render::GraphicsFormat graphicsFormat = Orvalis::render::GraphicsFormat::R8G8B8A8_UNorm;
    Orvalis::render::DepthStencilFormat depthFormat = Orvalis::render::DepthStencilFormat::None;
  };

  /// Draws with its settings' shader into its own texture, cleared to transparent black, and publishes it.
  class ReplaceShaderPass final : public Orvalis::render::ScriptableRenderPass {
   public:
    /// The settings are shared with the feature.
    ReplaceShaderPass(std::shared_ptr<const Settings> settings, std::string name);

    void OnCameraSetup(Orvalis::render::CommandBuffer& cmd,
                       const Orvalis::render::RenderingData& renderingData) override;
    void Execute(Orvalis::render::ScriptableRenderContext& context,
                 const Orvalis::render::RenderingData& renderingData) override;
    void OnCameraCleanup(Orvalis::render::CommandBuffer& /*cmd*/) override {}
    /// Releases the texture, if it has one.
    void Dispose();

    const std::shared_ptr<Orvalis::render::RTHandle>& textureHandle() const { return _textureHandle; }
    const Orvalis::render::RenderTextureDescriptor& textureDescriptor() const { return _textureDescriptor; }

   private:
    std::shared_ptr<const Settings> _settings;
    Orvalis::render::FilteringSettings _filteringSettings;
    std::string _profilingSampler;
    std::vector<Orvalis::render::ShaderTagId> _shaderTagIdList;
    Orvalis::render::RenderTextureDescriptor _textureDescriptor;
    std::shared_ptr<Orvalis::render::RTHandle> _textureHandle;
  };

  std::shared_ptr<Settings> colorDepthSettings = std::make_shared<Settings>();
  std::shared_ptr<Settings> xRaySettings = std::make_shared<Settings>();
  std::shared_ptr<Settings> lightSettings = std::make_shared<Settings>();

  void Create() override;
  /// The colour-and-depth and X-ray passes whatever their `isActive`, then the light pass if it is active.
  void AddRenderPasses(Orvalis::render::ScriptableRenderer& renderer,
                       Orvalis::render::RenderingData& renderingData) override;
  void Dispose(bool disposing) override;

  const std::shared_ptr<ReplaceShaderPass>& colorDepthPass() const { return _colorDepthRenderPass; }
  const std::shared_ptr<ReplaceShaderPass>& xRayPass() const { return _xRayRenderPass; }
  const std::shared_ptr<ReplaceShaderPass>& lightPass() const { return _lightRenderPass; }

 private:
  std::shared_ptr<ReplaceShaderPass> _colorDepthRenderPass;
  std::shared_ptr<ReplaceShaderPass> _xRayRenderPass;
  std::shared_ptr<ReplaceShaderPass> _lightRenderPass;
};

/// A renderer with no passes of its own.
class ORVALIS_API CustomRenderer final : public Orvalis::render::ScriptableRenderer {
 public:
  explicit CustomRenderer(const class CustomRendererData& /*data*/) {}
  void Setup(Orvalis::render::ScriptableRenderContext& /*context*/,
             Orvalis::render::RenderingData& /*renderingData*/) override {}
};

class ORVALIS_API CustomRendererData final : public Orvalis::render::ScriptableRendererData {
 public:
  std::unique_ptr<Orvalis::render::ScriptableRenderer> Create() override {
    return std::make_unique<CustomRenderer>(*this);
  }
};

}  // namespace brinnet
