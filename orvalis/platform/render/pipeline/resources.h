#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/text/enum.h"

namespace Orvalis::render {

ORVALIS_ENUM(GraphicsFormat, std::int32_t, None = 0, R8G8B8A8_UNorm = 8, R16G16B16A16_SFloat = 48);
ORVALIS_ENUM(DepthStencilFormat, std::int32_t, None = 0, D16_UNorm = 90, D24_UNorm_S8_UInt = 92);
ORVALIS_ENUM(FilterMode, std::int32_t, Point, Bilinear, Trilinear);
ORVALIS_ENUM(TextureWrapMode, std::int32_t, Repeat, Clamp, Mirror);

/// A shader, known by its name. Nothing here compiles or runs it.
struct ORVALIS_API Shader {
  std::string Name;
};

/// A pass tag that a shader pass carries, such as "SRPDefaultUnlit".
struct ORVALIS_API ShaderTagId {
  std::string Name;
  bool operator==(const ShaderTagId&) const = default;
};

/// The shape of a texture that a pass renders into.
struct ORVALIS_API RenderTextureDescriptor {
  int Width = 0;
  int Height = 0;
  GraphicsFormat ColorFormat = GraphicsFormat::R8G8B8A8_UNorm;
  DepthStencilFormat DepthFormat = DepthStencilFormat::None;

  bool operator==(const RenderTextureDescriptor&) const = default;
};

/// How a texture is sampled, and what it is called.
struct ORVALIS_API TextureSampling {
  FilterMode Filter = FilterMode::Bilinear;
  TextureWrapMode Wrap = TextureWrapMode::Repeat;
  bool IsShadowMap = false;
  int AnisoLevel = 1;
  float MipMapBias = 0;
  std::string Name;

  bool operator==(const TextureSampling&) const = default;
};

/// A texture that the pipeline owns, which stays the same object until it is released. Main thread only.
class ORVALIS_API RTHandle {
 public:
  RTHandle(RenderTextureDescriptor descriptor, TextureSampling sampling);

  const RenderTextureDescriptor& Descriptor() const { return descriptor_; }
  const TextureSampling& Sampling() const { return sampling_; }
  bool IsReleased() const { return released_; }
  void Release() { released_ = true; }

 private:
  RenderTextureDescriptor descriptor_;
  TextureSampling sampling_;
  bool released_ = false;
};

/// Gives `handle` a new texture unless it holds one of that shape and sampling already; tells whether it did.
ORVALIS_API bool ReAllocateIfNeeded(std::shared_ptr<RTHandle>& handle, const RenderTextureDescriptor& descriptor,
                                    const TextureSampling& sampling);

/// How many textures have been allocated so far.
ORVALIS_API std::uint64_t AllocatedTextureCount();

}  // namespace Orvalis::render
