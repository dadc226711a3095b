#include "orvalis/framework/render/render_passes.h"

#include "orvalis/platform/device/screen.h"

namespace brinnet {

using namespace Orvalis;
using namespace Orvalis::render;

BrinnetRenderPassFeature::ReplaceShaderPass::ReplaceShaderPass(std::shared_ptr<const Settings> settings,
                                                               std::string name)
    : _settings(std::move(settings)),
      _filteringSettings{.Range = _settings->renderQueueType == Settings::RenderQueueType::Transparent
                                      ? RenderQueueRange::Transparent()
                                      : RenderQueueRange::Opaque(),
                         .LayerMask = _settings->layerMask,
                         .RenderingLayerMask = 0xFFFFFFFF,
                         .ExcludeMotionVectorObjects = false},
      _profilingSampler(std::move(name)),
      _shaderTagIdList{{"SRPDefaultUnlit"}},
      _textureDescriptor{.Width = screen::Width() / 2,
                         .Height = screen::Height() / 2,
                         .ColorFormat = _settings->graphicsFormat,
                         .DepthFormat = _settings->depthFormat} {
  renderPassEvent = _settings->renderPassEvent;
}

void BrinnetRenderPassFeature::ReplaceShaderPass::OnCameraSetup(CommandBuffer& /*cmd*/,
                                                                const RenderingData& /*renderingData*/) {
  ReAllocateIfNeeded(_textureHandle, _textureDescriptor,
                     {.Filter = FilterMode::Point,
                      .Wrap = TextureWrapMode::Repeat,
                      .IsShadowMap = false,
                      .AnisoLevel = 1,
                      .MipMapBias = 0,
                      .Name = "_TemporaryColorTexture"});
  ConfigureTarget(_textureHandle);
  ConfigureClear({0, 0, 0, 0});
}

void BrinnetRenderPassFeature::ReplaceShaderPass::Execute(ScriptableRenderContext& context,
                                                          const RenderingData& renderingData) {
  const auto cmd = CommandBufferPool::Get();
  cmd->BeginSample(_profilingSampler);
  context.ExecuteCommandBuffer(*cmd);
  cmd->Clear();

  const DrawingSettings drawing{.ShaderTags = _shaderTagIdList,
                                .Sorting = _settings->renderQueueType == Settings::RenderQueueType::Transparent
                                               ? SortingCriteria::CommonTransparent
                                               : renderingData.CameraData.DefaultOpaqueSortFlags,
                                .OverrideMaterial = nullptr,
                                .OverrideShader = _settings->overrideShader,
                                .OverrideShaderPassIndex = _settings->overrideShaderPassIndex};
  context.DrawRenderers(renderingData, drawing, _filteringSettings);
  cmd->SetGlobalTexture(_settings->targetDestinationID, _textureHandle);

  cmd->EndSample(_profilingSampler);
  context.ExecuteCommandBuffer(*cmd);
  cmd->Clear();
  CommandBufferPool::Release(cmd);
}

void BrinnetRenderPassFeature::ReplaceShaderPass::Dispose() {
  if (_textureHandle) _textureHandle->Release();
}

void BrinnetRenderPassFeature::Create() {
  _colorDepthRenderPass = std::make_shared<ReplaceShaderPass>(colorDepthSettings, "ColorDepthRenderPass");
  _xRayRenderPass = std::make_shared<ReplaceShaderPass>(xRaySettings, "XRayRenderPass");
  _lightRenderPass = std::make_shared<ReplaceShaderPass>(lightSettings, "LightRenderPass");
}

void BrinnetRenderPassFeature::AddRenderPasses(ScriptableRenderer& renderer, RenderingData& renderingData) {
  if (renderingData.CameraData.Type == CameraType::Preview) return;
  renderer.EnqueuePass(_colorDepthRenderPass);
  renderer.EnqueuePass(_xRayRenderPass);
  if (lightSettings->isActive) renderer.EnqueuePass(_lightRenderPass);
}

void BrinnetRenderPassFeature::Dispose(bool /*disposing*/) {
  for (const auto& pass : {_colorDepthRenderPass, _xRayRenderPass, _lightRenderPass}) {
    if (pass) pass->Dispose();
  }
}

}  // namespace brinnet
