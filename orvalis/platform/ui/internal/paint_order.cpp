/*
 * Flattens the canvas trees into one list of items from back to front, and answers painting, hit
 * testing and focus questions by walking that list. `Builder` goes through each tree depth first,
 * hands plane, fade, window and heading down, and gathers the items in layers by sorting order. A
 * clip becomes a pair of marks around what its subtree adds to the same layer. Items hold handles,
 * because the scene may change after the list is built, so the queries check `Source` before they
 * follow it.
 */
#include "orvalis/platform/ui/internal/paint_order.h"

#include <glm/common.hpp>
#include <glm/ext/quaternion_float.hpp>

#include <algorithm>
#include <map>

#include "orvalis/platform/scene/internal/world.h"
#include "orvalis/platform/ui/graphics/graphic.h"
#include "orvalis/platform/ui/graphics/internal/clip.h"
#include "orvalis/platform/ui/internal/heading.h"

namespace Orvalis::ui::internal {
namespace {

using Orvalis::internal::Guarded;

template <class T>
T* Enabled(const SceneObject& node) {
  T* component = node.GetComponent<T>().Get();
  return component && component->IsEnabled() ? component : nullptr;
}

/// `PlaneOf` for a child, without going up the tree again.
Affine PlaneBelow(const Affine& parent, const Transform& child) {
  // Scales and turns a unit axis into the parent's space, drops its depth, and carries it through
  // the parent's axes. Under an identity parent, a child of scale 2 turned by 90 degrees about z
  // gets the x axis (0, 2).
  const auto axis = [&](Vector3 direction) {
    const Vector3 local = child.LocalRotation() * (direction * child.LocalScale());
    return parent.XAxis * local.x + parent.YAxis * local.y;
  };
  return {axis({1, 0, 0}), axis({0, 1, 0}), parent(child.LocalPosition())};
}

/// The part of `area` that lies in `window`; if none does, the window that it would be scrolled into.
Rect ShowingIn(const Rect& window, const Rect& area) {
  const Vector2 min = glm::max(area.Min(), window.Min());
  // Along one axis, a window of 0 to 100 and an area of 80 to 150 share 80 to 100. An area of 120
  // to 150 gives the size 100 - 120 = -20, so the whole window is returned.
  const Vector2 size = glm::min(area.Max(), window.Max()) - min;
  return size.x < 0 || size.y < 0 ? window : Rect{min.x, min.y, size.x, size.y};
}

}  // namespace

class PaintOrder::Builder {
 public:
  explicit Builder(Vector2 screenSize) : screen_{0, 0, screenSize.x, screenSize.y} {}

  // `Target` starts out null, which makes `Enter` open a layer for the outermost canvas whether or
  // not it has its own order.
  void AddCanvas(const Canvas& canvas) { Visit(canvas.Object(), {.Plane = PlaneOf(canvas.GetTransform())}); }

  std::vector<Item> Finish() {
    std::vector<Item> items;
    // The map runs by ascending order and keeps equal keys as they were inserted, so of two
    // canvases of order 0 the one added later is painted later.
    for (const auto& [order, layer] : layers_) items.insert(items.end(), layer.begin(), layer.end());
    return items;
  }

 private:
  using Layer = std::vector<Item>;

  /// What a node hands down to its children.
  struct Context {
    Affine Plane;
    Rect Window;
    Layer* Target = nullptr;
    Handle<Heading> Within;
    float Alpha = 1;
    bool TakesHits = true;
    bool Clipped = false;
  };

  // The context is a copy: what a node changes in it reaches its own subtree but not its siblings.
  void Visit(const SceneObject& node, Context context) {
    if (!Enter(node, context)) return;
    // `What` and `Source` are left out and so start as `Drawable` and empty. The item is made
    // before a clip narrows the context, so the clipping node's own graphics and both marks keep
    // the outer window.
    const Item here{.Plane = context.Plane,
                    .Bounds = BoundsOf(node),
                    .Window = context.Window,
                    .Within = context.Within,
                    .Alpha = context.Alpha,
                    .Clipped = context.Clipped};
    AddDrawables(node, here, context);

    const bool clips = Enabled<Clip>(node);
    if (clips) {
      context.Target->emplace_back(here).What = Item::Kind::BeginClip;
      context.Window = ShowingIn(context.Window, Enclose(here.Plane, here.Bounds));
      context.Clipped = true;
    }
    for (const auto& child : node.Children()) {
      if (!child->IsActive()) continue;
      Context below = context;
      below.Plane = PlaneBelow(context.Plane, child->GetTransform());
      Visit(*child, below);
    }
    // Children work on copies of the context, so `Target` is still the layer that got the opening
    // mark, and the marks pair up within it.
    if (clips) context.Target->emplace_back(here).What = Item::Kind::EndClip;
  }

  /// Applies what the node's components mean for its whole tree. False when that tree does not show.
  bool Enter(const SceneObject& node, Context& context) {
    if (!Unmap(context.Plane, {0, 0})) return false;
    if (const auto canvas = node.GetComponent<Canvas>()) {
      if (!canvas->IsEnabled()) return false;
      if (!context.Target || canvas->HasOwnOrder()) {
        // Map nodes stay where they are when others are added, so the pointer holds for the rest
        // of the walk. A canvas with its own order escapes the window and clips around it, but
        // keeps the inherited fade, hit setting and heading.
        context.Target = &layers_.emplace(canvas->SortingOrder(), Layer())->second;
        context.Window = screen_;
        context.Clipped = false;
      }
    }
    if (const auto* group = Enabled<CanvasGroup>(node)) {
      // Fades multiply: 0.5 within 0.5 shows at 0.25. Hits combine by "and", so an inner group
      // cannot turn them on again below one that lets them through.
      context.Alpha *= std::clamp(group->Alpha(), 0.f, 1.f);
      context.TakesHits &= group->BlocksHits();
    }
    if (const auto* control = Enabled<Control>(node)) context.Alpha *= control->Opacity();
    if (auto* heading = Enabled<Heading>(node); heading && !context.Within) context.Within = heading;
    return true;
  }

  static void AddDrawables(const SceneObject& node, const Item& here, const Context& context) {
    for (const auto& component : node.Components()) {
      if (!component->IsEnabled() || !dynamic_cast<const Drawable*>(component.get())) continue;
      const auto* graphic = dynamic_cast<const Graphic*>(component.get());
      Item& item = context.Target->emplace_back(here);
      item.Source = component.get();
      // A drawable that is not a `Graphic` is painted but never hit.
      item.Hittable = context.TakesHits && graphic && graphic->IsHittable();
    }
  }

  Rect screen_;
  std::multimap<int, Layer> layers_;  // By sorting order, and then in the order of the walk.
};

PaintOrder::PaintOrder(std::span<const Handle<Canvas>> canvases, Vector2 screenSize) {
  Builder builder(screenSize);
  for (const auto& canvas : canvases) {
    if (canvas) builder.AddCanvas(*canvas);
  }
  items_ = builder.Finish();

  // Only now, since a subclass's mesh hook is free to change the tree.
  for (Item& item : items_) {
    if (const auto graphic = item.Source.As<Graphic>()) {
      // If the update fails, `Blank` stays false and the item is still painted.
      Guarded([&] { item.Blank = graphic->UpdateMesh().Vertices.empty(); });
    }
  }
}

bool PaintOrder::Item::Contains(Vector2 point) const {
  // The point is taken into the node's own space, so a turned rectangle is tested by its true
  // shape and not by the box around it.
  const auto local = Unmap(Plane, point);
  return local && Bounds.Contains(*local);
}

DrawList PaintOrder::Draw(Vector2 screenSize) const {
  DrawList list{screenSize, {}};
  for (const Item& item : items_) {
    // Both marks of a clip carry the same alpha and neither is ever blank, so they are skipped
    // together and the clips stay balanced.
    if (item.Alpha <= 0 || item.Blank) continue;
    Pen pen(list, item.Plane, item.Alpha);
    if (item.What == Item::Kind::BeginClip) {
      pen.BeginClip(item.Bounds);
    } else if (item.What == Item::Kind::EndClip) {
      pen.EndClip();
    } else if (const auto drawable = item.Source.As<Drawable>()) {
      Guarded([&] { drawable->Draw(pen); });
    }
  }
  return list;
}

Handle<SceneObject> PaintOrder::HitTest(Vector2 point) const {
  Handle<SceneObject> topmost;
  // Counts the open clips that miss the point. Both marks share plane and bounds, so each adds and
  // later removes the same one. A point outside an outer clip but inside an inner one keeps the
  // count at 1 until the outer clip ends, and nothing in between is hit.
  int excludingClips = 0;
  for (const Item& item : items_) {
    if (item.What != Item::Kind::Drawable) {
      if (!item.Contains(point)) excludingClips += item.What == Item::Kind::BeginClip ? 1 : -1;
    } else if (item.Hittable && excludingClips == 0 && item.Source && item.Contains(point)) {
      topmost = item.Source->Object();
    }
  }
  return topmost;
}

bool PaintOrder::IsDrawn(const SceneObject& node) const {
  // Goes by fade alone; a node that is covered, clipped away or blank still counts as drawn.
  return std::ranges::any_of(
      items_, [&](const Item& item) { return item.Source && item.Alpha > 0 && item.Source->Object().IsWithin(node); });
}

Handle<SceneObject> PaintOrder::FrontHeading(const SceneObject* beneath) const {
  // If `beneath` draws nothing, the search finds the end, and the whole list is looked at.
  const auto end = beneath ? std::ranges::find_if(items_,
                                                  [&](const Item& item) {
                                                    return item.What == Item::Kind::Drawable && item.Source &&
                                                           item.Source->Object().IsWithin(*beneath);
                                                  })
                           : items_.end();
  // The reversed iterator starts at the item just before `end`, so the first match is the one
  // painted last.
  const auto front = std::find_if(std::make_reverse_iterator(end), items_.rend(), [](const Item& item) {
    return item.What == Item::Kind::Drawable && item.Within && item.Alpha > 0 && !item.Blank;
  });
  return front == items_.rend() ? Handle<SceneObject>() : Handle<SceneObject>(front->Within->Object());
}

bool PaintOrder::IsReachable(const Control& control) const {
  // The control itself must have an item; one that is not a `Drawable` is never reachable.
  const auto own = std::ranges::find(items_, &control, [](const Item& item) { return item.Source.Get(); });
  if (own == items_.end() || own->Alpha <= 0 || !control.IsUsable() || !control.TakesFocus()) return false;

  // Just inside its corners, so that a cover whose edge is the same counts.
  const Rect area = ShowingIn(own->Window, Enclose(own->Plane, own->Bounds));
  const Vector2 inset = area.Size() / 1000.f;
  // Clipped graphics do not count: scrolled content reaches far beyond where it shows.
  return std::none_of(own + 1, items_.end(), [&](const Item& over) {
    return over.Hittable && !over.Clipped && over.Source && over.Contains(area.Min() + inset) &&
           over.Contains(area.Max() - inset) && !over.Source->Object().IsWithin(control.Object());
  });
}

std::vector<Handle<Control>> PaintOrder::ReachableControls() const {
  std::vector<Handle<Control>> controls;
  // The result is in paint order, which is thereby the order in which Tab moves.
  for (const Item& item : items_) {
    if (const auto control = item.Source.As<Control>(); control && IsReachable(*control)) controls.push_back(control);
  }
  return controls;
}

}  // namespace Orvalis::ui::internal
