#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/text/enum.h"
#include "orvalis/platform/render/material.h"
#include "orvalis/platform/render/pipeline/resources.h"
#include "orvalis/platform/render/renderer.h"

namespace Orvalis::render {

class Camera;

/// The render queues of a range, both ends included.
struct ORVALIS_API RenderQueueRange {
  int LowerBound = 0;
  int UpperBound = 5000;

  static constexpr RenderQueueRange Opaque() { return {0, 2500}; }
  static constexpr RenderQueueRange Transparent() { return {2501, 5000}; }
  bool operator==(const RenderQueueRange&) const = default;
};

/// Which of the culled renderers a draw takes.
struct ORVALIS_API FilteringSettings {
  RenderQueueRange Range = RenderQueueRange::Opaque();
  /// Of object layers.
  std::uint32_t LayerMask = 0xFFFFFFFF;
  std::uint32_t RenderingLayerMask = 0xFFFFFFFF;
  bool ExcludeMotionVectorObjects = false;
};

ORVALIS_ENUM(SortingCriteria, std::int32_t, None, CommonOpaque, CommonTransparent);

/// What a draw draws with and in which order.
struct ORVALIS_API DrawingSettings {
  std::vector<ShaderTagId> ShaderTags;
  SortingCriteria Sorting = SortingCriteria::CommonOpaque;
  std::shared_ptr<Material> OverrideMaterial;
  std::shared_ptr<const Shader> OverrideShader;
  int OverrideShaderPassIndex = 0;
};

ORVALIS_ENUM(CommandKind, std::int32_t, BeginSample, EndSample, SetRenderTarget, ClearRenderTarget, SetGlobalTexture,
             DrawRenderers);

/// One recorded command. Only the members of its kind are set.
struct ORVALIS_API Command {
  CommandKind Kind = CommandKind::BeginSample;
  /// A sample's, a global texture's or a target's name, or the override shader's for a draw.
  std::string Name;
  std::shared_ptr<RTHandle> Texture;
  ui::Color ClearColor;
  /// For a draw: in the order drawn.
  std::vector<Handle<Renderer>> Drawn;
  int ShaderPass = 0;
};

/// Records commands for a context to carry out. Get one from `CommandBufferPool`. Main thread only.
class ORVALIS_API CommandBuffer {
 public:
  void BeginSample(std::string name) {
    commands_.push_back({.Kind = CommandKind::BeginSample, .Name = std::move(name)});
  }
  void EndSample(std::string name) { commands_.push_back({.Kind = CommandKind::EndSample, .Name = std::move(name)}); }
  void SetRenderTarget(std::shared_ptr<RTHandle> target);
  void ClearRenderTarget(ui::Color color) {
    commands_.push_back({.Kind = CommandKind::ClearRenderTarget, .ClearColor = color});
  }
  void SetGlobalTexture(std::string name, std::shared_ptr<RTHandle> texture) {
    commands_.push_back(
        {.Kind = CommandKind::SetGlobalTexture, .Name = std::move(name), .Texture = std::move(texture)});
  }

  const std::vector<Command>& Commands() const { return commands_; }
  /// Keeps the capacity.
  void Clear() { commands_.clear(); }

 private:
  friend class ScriptableRenderContext;
  std::vector<Command> commands_;
};

/// Lends command buffers, which come back empty and are lent again.
class ORVALIS_API CommandBufferPool {
 public:
  static std::shared_ptr<CommandBuffer> Get();
  static void Release(std::shared_ptr<CommandBuffer> buffer);
  /// How many buffers were ever made.
  static std::size_t Created();
};

/// The renderers that a camera sees: active, enabled and on an object of one of its layers.
struct ORVALIS_API CullingResults {
  std::vector<Handle<Renderer>> VisibleRenderers;
};

ORVALIS_ENUM(CameraType, std::int32_t, Game = 1, SceneView = 2, Preview = 4, VR = 8, Reflection = 16);

struct ORVALIS_API CameraData {
  Handle<Camera> Camera;
  CameraType Type = CameraType::Game;
  SortingCriteria DefaultOpaqueSortFlags = SortingCriteria::CommonOpaque;
};

struct ORVALIS_API RenderingData {
  CameraData CameraData;
  CullingResults CullResults;
};

/// Carries out command buffers and draws for one frame of one camera, and keeps what it did. What it sets globally
/// stays for later frames. Main thread only.
class ORVALIS_API ScriptableRenderContext {
 public:
  /// Copies the buffer's commands; the buffer stays as it is.
  void ExecuteCommandBuffer(const CommandBuffer& buffer);

  /// Draws the culled renderers that pass the filter, in the order of the settings, with the override shader.
  void DrawRenderers(const RenderingData& data, const DrawingSettings& drawing, const FilteringSettings& filtering);

  /// What was carried out, in order.
  const std::vector<Command>& Executed() const { return executed_; }
  void Clear() { executed_.clear(); }

 private:
  std::vector<Command> executed_;
};

/// A texture that shaders read by name, as the last executed buffer set it. Null for none.
ORVALIS_API std::shared_ptr<RTHandle> GlobalTexture(const std::string& name);

}  // namespace Orvalis::render
