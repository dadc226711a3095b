#pragma once

#include <optional>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/platform/ui/codecs.h"
#include "orvalis/platform/ui/graphics/pen.h"
#include "orvalis/platform/ui/layout/rectangle.h"

namespace Orvalis::ui {

/// The upright quads that a graphic covers, in its node's space.
struct ORVALIS_API Mesh {
  /// Four for each quad: top left, top right, bottom right, bottom left.
  std::vector<Vector2> Vertices;

  void AddQuad(const Rect& quad);
};

/// Something visible that the pointer can hit anywhere in its node's rectangle, even where it is transparent. This
/// class fills its mesh with its colour; no graphic is drawn while its mesh is empty.
class ORVALIS_API Graphic : public Component, public Drawable {
 public:
  Color GetColor() const { return color_; }
  void SetColor(Color color) { Restyle(color_, color); }

  /// When false, the pointer passes through.
  bool IsHittable() const { return hittable_; }

  /// Has the mesh built anew. Called when the graphic is enabled and whenever one of its properties changes; an
  /// override calls this one too.
  virtual void MarkMeshDirty();

  /// Builds the mesh if it is dirty or the rectangle has changed. Layout does this for every graphic that is shown.
  const Mesh& UpdateMesh();

  void Draw(Pen& pen) const override;

 protected:
  explicit Graphic(Color color = kWhite) : color_(color) {}

  /// Fills `mesh`, which is empty. Here: one quad over the rectangle.
  virtual void BuildMesh(Mesh& mesh);

  void OnEnable() override { MarkMeshDirty(); }

  Rect Bounds() const { return BoundsOf(Object()); }

  /// For setters of what the mesh depends on.
  template <class T>
  void Restyle(T& member, std::type_identity_t<T> value) {
    if (Change(member, std::move(value))) MarkMeshDirty();
  }

 private:
  Color color_;
  bool hittable_ = true;
  Mesh mesh_;
  std::optional<Rect> meshBounds_;  // Empty while the mesh is dirty.

 public:
  static constexpr auto kFields =
      std::tuple{json::Field("color", &Graphic::color_), json::Field("hittable", &Graphic::hittable_)};
};

}  // namespace Orvalis::ui
