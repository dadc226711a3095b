/*
 * Builds a graphic's quads and paints them in its colour. `Draw` uses the mesh as `UpdateMesh`
 * last left it, so that must run first.
 */
#include "orvalis/platform/ui/graphics/graphic.h"

namespace Orvalis::ui {

void Mesh::AddQuad(const Rect& quad) {
  const Vector2 min = quad.Min();
  const Vector2 max = quad.Max();
  Vertices.insert(Vertices.end(), {{min.x, max.y}, max, {max.x, min.y}, min});
}

void Graphic::MarkMeshDirty() {
  meshBounds_.reset();
  Invalidate();
}

const Mesh& Graphic::UpdateMesh() {
  // An empty `meshBounds_` differs from every rectangle, so a dirty mesh is rebuilt even at an
  // unchanged size.
  if (const Rect bounds = Bounds(); meshBounds_ != bounds) {
    meshBounds_ = bounds;
    mesh_.Vertices.clear();
    BuildMesh(mesh_);
  }
  return mesh_;
}

void Graphic::BuildMesh(Mesh& mesh) { mesh.AddQuad(Bounds()); }

void Graphic::Draw(Pen& pen) const {
  for (std::size_t first = 0; first + 4 <= mesh_.Vertices.size(); first += 4) {
    // Vertex 3 is the bottom left corner and vertex 1 the top right.
    const Vector2 min = mesh_.Vertices[first + 3];
    const Vector2 size = mesh_.Vertices[first + 1] - min;
    pen.Box({min.x, min.y, size.x, size.y}, 0, color_);
  }
}

}  // namespace Orvalis::ui
