#pragma once

#include <map>
#include <span>
#include <string_view>
#include <tuple>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"
#include "orvalis/platform/scene/geometry.h"
#include "orvalis/platform/ui/codecs.h"

namespace Orvalis::render {

/// Stands for the name of a shader property, for the life of the runtime.
enum class ORVALIS_API PropertyId : int {};

/// The same name always gives the same id. Main thread only.
ORVALIS_API PropertyId PropertyIdOf(std::string_view name);

/// The values that a shader would draw with. Held by `shared_ptr`; clones of a renderer share it.
class ORVALIS_API Material {
 public:
  /// The main colour.
  ui::Color GetColor() const { return color_; }
  void SetColor(ui::Color color) { color_ = color; }

  /// Lower queues are drawn first.
  int RenderQueue() const { return renderQueue_; }
  void SetRenderQueue(int queue) { renderQueue_ = queue; }

  /// A property that was never set reads as 0 or as empty.
  int Int(PropertyId id) const;
  void SetInt(PropertyId id, int value) { ints_[id] = value; }

  /// Setting copies the values, and allocates only when the array grows.
  std::span<const Vector4> VectorArray(PropertyId id) const;
  void SetVectorArray(PropertyId id, std::span<const Vector4> values);

 private:
  ui::Color color_ = ui::kWhite;
  int renderQueue_ = 2000;
  std::map<PropertyId, int> ints_;
  std::map<PropertyId, std::vector<Vector4>> vectorArrays_;

 public:
  static constexpr auto kFields =
      std::tuple{json::Field("color", &Material::color_), json::Field("renderQueue", &Material::renderQueue_)};
};

}  // namespace Orvalis::render
