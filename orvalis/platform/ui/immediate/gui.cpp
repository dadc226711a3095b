/*
 * Runs an immediate-mode GUI by replaying input through the drawing handlers. Host input is
 * accepted or refused at once, against the areas and focus that earlier passes left, and accepted
 * events wait in a queue. After the late updates, `Layer` runs one pass per queued event, in
 * order, then a repaint pass. Each pass is a fresh `PassImpl`, in which controls compare the event
 * with the layer's pointer and focus state and the first to act on it marks it used. Only the
 * repaint pass replaces the draw commands, hit areas and scroll extents, so the next frame's input
 * is tested against what was last drawn.
 */
#include "orvalis/platform/ui/immediate/gui.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "orvalis/base/async/runtime.h"
#include "orvalis/platform/scene/engine.h"
#include "orvalis/platform/scene/internal/world.h"
#include "orvalis/platform/ui/immediate/internal/overlay.h"
#include "orvalis/platform/ui/internal/stage.h"

namespace Orvalis::ui::gui {
namespace {

/// In pixels, for one notch of the wheel.
constexpr float kWheelStep = 40;
/// In pixels: how far a finger on a control in a scroll area moves before it drags the area instead.
constexpr float kDragThreshold = 10;
/// Shaped texts kept between passes; a panel shows far fewer.
constexpr std::size_t kShapesKept = 1024;

enum class Kind : std::uint8_t { Button, Toggle, Field, Scroll };

/// A control is known by its kind and place in its scroll area's coordinates, and by how many like it came before.
struct ControlId {
  // All three fields take part in the comparison, so a control that changes its `Area` between two
  // passes counts as another one: it loses a press it held, and a field loses the focus.
  Kind Of = Kind::Button;
  Rect Area;
  int Nth = 0;

  bool operator==(const ControlId&) const = default;
};

std::shared_ptr<const Texture> Flat(std::uint32_t rgb, float alpha = 1) {
  return std::make_shared<Texture>(Color::FromRgb(rgb).WithAlpha(alpha));
}

// Styles left without a `Background`, such as those of labels and toggles, paint nothing behind
// their text.
Skin MakeDefaultSkin() {
  Skin skin;
  skin.Box.Background = Flat(0x1E242E, 0.92f);
  skin.Button.Background = Flat(0x4A5262);
  skin.Button.Active = Flat(0x6E788C);
  skin.Button.TextAlignment = Alignment::Center;
  skin.Toggle.TextAlignment = Alignment::Left;
  skin.TextField.Background = Flat(0x12161C);
  skin.TextField.Active = Flat(0x0A0C10);
  // Copies the backgrounds set just above, so changes meant for both kinds of field belong before
  // this line.
  skin.TextArea = skin.TextField;
  skin.TextArea.TextAlignment = Alignment::TopLeft;
  skin.TextArea.WordWrap = true;
  return skin;
}

// The inner `max` keeps the size from going negative when the two lie apart: spans 0 to 10 and 20
// to 30 give a start of 20 and a width of 0, which `IsEmpty` reports and `Contains` never matches.
Rect Intersect(Rect a, Rect b) {
  const Point min = glm::max(a.Min(), b.Min());
  const Point max = glm::max(min, glm::min(a.Max(), b.Max()));
  return {min.x, min.y, max.x - min.x, max.y - min.y};
}

bool IsEmpty(Rect rect) { return rect.Width <= 0 || rect.Height <= 0; }

// Removes the last UTF-8 character, not just its last byte. Continuation bytes have the form
// 10xxxxxx, so for "é" (C3 A9) the loop drops A9 and the line after it drops the lead byte C3. An
// empty text stays empty.
void PopCodePoint(std::string& text) {
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
  if (!text.empty()) text.pop_back();
}

class PassImpl;

/// The GUI's state between passes: what holds the pointer and the focus, what it drew, and the input it took.
class Layer {
 public:
  static Layer& Current() { return Runtime::Current().Slot<Layer>(); }

  Layer() { EngineEvents::Current().LateUpdated += {this, &Layer::RunPasses}; }

  // The answer comes before any pass has seen the press, from the hit areas of the last repaint. A
  // control can thus be pressed only after it has been drawn once.
  bool Down(Point position) {
    if (!Hits(hitAreas_, position)) {
      // The field loses the focus in a pass of its own, after what was typed before the press.
      if (HasFocus()) {
        queue_.push_back({.Type = EventType::PointerDown, .Position = position});
        // Makes `HasFocus` false from now on, so keys that follow the press in this frame go to
        // the canvases, while the text queued before it still finds the field focused.
        focusLeaving_ = true;
      }
      return false;
    }
    pointerHeld_ = true;
    pointer_ = position;
    queue_.push_back({.Type = EventType::PointerDown, .Position = position});
    return true;
  }

  // While the GUI holds the pointer every move is taken, even outside its areas. One that repeats
  // the last position is taken too but queues nothing, so a drag event has a nonzero `Delta`.
  bool Move(Point position) {
    if (!pointerHeld_ || position == pointer_) return pointerHeld_;
    queue_.push_back({.Type = EventType::PointerDrag, .Position = position, .Delta = position - pointer_});
    pointer_ = position;
    return true;
  }

  // Answers true only for a press that `Down` took, so a release that belongs to a canvas is left
  // to it even when it happens over a control.
  bool Up(Point position) {
    if (!std::exchange(pointerHeld_, false)) return false;
    queue_.push_back({.Type = EventType::PointerUp, .Position = position});
    return true;
  }

  bool Wheel(Point position, Point notches) {
    if (!Hits(scrollAreas_, position)) return false;
    queue_.push_back({.Type = EventType::Wheel, .Position = position, .Delta = notches});
    return true;
  }

  // A focused field claims every key, also those that `Edit` has no use for.
  bool Key(ui::Key key) {
    if (!HasFocus()) return false;
    queue_.push_back({.Type = EventType::Key, .Key = key});
    return true;
  }

  bool Text(std::string_view text) {
    if (!HasFocus()) return false;
    queue_.push_back({.Type = EventType::Text, .Text = std::string(text)});
    return true;
  }

  std::optional<Rect> FocusedArea() const {
    if (!HasFocus()) return std::nullopt;
    return focus_->Screen;
  }

  // Looks the block up by its first run's text and colour, the font size, the wrap width and the
  // alignment, which is all that `PassImpl::Shaped` varies. It needs at least one run. A block
  // that uses another property must add it to the key, or it would get a text shaped without it.
  std::shared_ptr<const ShapedText> Shape(const TextBlock& block) {
    std::string key = block.Runs.front().Text;
    // A run holds no NUL, so this ends the text unambiguously before the numbers. A missing width
    // is written as -1, which no real one equals, since `PaintText` never wraps below 0.
    key += '\0';
    key += std::to_string(block.FontSize) + ' ' + std::to_string(block.WrapWidth.value_or(-1)) + ' ' +
           std::to_string(static_cast<int>(block.Alignment)) + ' ' + block.Runs.front().Color.ToHexRgba();
    if (const auto found = shapes_.find(key); found != shapes_.end()) return found->second;
    // Empties the whole cache instead of picking entries to drop. Texts that draw commands still
    // refer to live on through their shared pointers.
    if (shapes_.size() >= kShapesKept) shapes_.clear();
    return shapes_[std::move(key)] = ui::internal::Stage::Current().Shape(block);
  }

  Event<void(Pass&)> Passes;
  std::vector<DrawCommand> Overlay;
  std::uint64_t Revision = 0;

 private:
  friend class PassImpl;

  // `Screen` is the visible part of the field as last pressed or drawn. `Text` is what has been
  // typed so far, and takes precedence over the caller's text while the focus lasts.
  struct Focus {
    ControlId Id;
    Rect Screen;
    std::string Text;
  };

  bool HasFocus() const { return focus_ && !focusLeaving_; }

  static bool Hits(const std::vector<Rect>& areas, Point position) {
    return std::ranges::any_of(areas, [position](const Rect& area) { return area.Contains(position); });
  }

  void RunPasses();
  void Run(const InputEvent& event);

  std::vector<InputEvent> queue_;
  // This and `pointer_` follow the host's input at once, whereas `hot_`, `hotArea_` and
  // `pressedAt_` change only when a pass handles the queued event. Until the queue has run, the
  // two groups may disagree.
  bool pointerHeld_ = false;
  Point pointer_{0, 0};
  std::optional<ControlId> hot_;      // What the pointer pressed,
  std::optional<ControlId> hotArea_;  // the scroll area around it,
  Point pressedAt_{0, 0};             // and where.
  std::optional<Focus> focus_;
  bool focusLeaving_ = false;  // A press went elsewhere.
  std::vector<Rect> hitAreas_;
  std::vector<Rect> scrollAreas_;
  std::vector<std::pair<ControlId, Point>> extents_;  // What each scroll area held in the last pass.
  std::unordered_map<std::string, std::shared_ptr<const ShapedText>> shapes_;
};

// Lives for one pass and collects what the controls draw, while presses and focus go straight into
// the layer. It works on its own copy of the event, so marking that as used leaves the caller's
// event unchanged.
class PassImpl final : public Pass {
 public:
  PassImpl(Layer& layer, InputEvent event) : layer_(layer), event_(std::move(event)) {}

  const InputEvent& Current() const override { return event_; }

  bool Button(Rect area, std::string_view text, const Style& style) override {
    const Rect screen = Place(area);
    return Press(Identify(Kind::Button, area), screen, [&](bool held) {
      PaintBackground(screen, held && style.Active ? style.Active : style.Background);
      PaintText(screen, text, style);
    });
  }

  bool Toggle(Rect area, bool on, std::string_view text, const Style& style) override {
    const Rect screen = Place(area);
    const bool clicked = Press(Identify(Kind::Toggle, area), screen, [&](bool held) {
      PaintBackground(screen, held && style.Active ? style.Active : style.Background);
      // With a height of 30, a total vertical padding of 8 and a font size of 14, the side is
      // min(22, 16.8) = 16.8, and the mark inside it, inset by 4.2, is 8.4 wide.
      const float side = std::min(screen.Height - style.Padding.Total().y, style.FontSize * 1.2f);
      const Rect box{screen.X + style.Padding.Left, screen.Center().y - side / 2, side, side};
      Add(DrawBox{.Bounds = box,
                  .CornerRadius = side / 6,
                  .Fill = kBlack.WithAlpha(0.35f),
                  .Border = style.TextColor,
                  .BorderWidth = std::max(1.f, side / 12)});
      if (on) {
        const float inset = side / 4;
        Add(DrawBox{.Bounds = {box.X + inset, box.Y + inset, side - 2 * inset, side - 2 * inset},
                    .CornerRadius = side / 12,
                    .Fill = style.TextColor});
      }
      Rect label = screen;
      // `PaintText` adds the left padding once more, which becomes the gap between box and text.
      // With a padding of 6 and a side of 16.8, the box spans 6 to 22.8 and the text starts at
      // 28.8.
      label.X += side + style.Padding.Left;
      label.Width = std::max(0.f, label.Width - side - style.Padding.Left);
      PaintText(label, text, style);
    });
    return clicked ? !on : on;
  }

  std::string TextField(Rect area, std::string text, const Style& style) override {
    return Edit(area, std::move(text), style, false);
  }

  std::string TextArea(Rect area, std::string text, const Style& style) override {
    return Edit(area, std::move(text), style, true);
  }

  // Needs no identity and adds no hit area, so by itself it lets a press through to the canvases.
  void Label(Rect area, std::string_view text, const Style& style) override {
    const Rect screen = Place(area);
    if (!IsRepaint()) return;
    PaintBackground(screen, style.Background);
    PaintText(screen, text, style);
  }

  void DrawTexture(Rect area, const Texture& texture) override {
    const Rect screen = Place(area);
    if (IsRepaint()) Add(DrawBox{.Bounds = screen, .Fill = texture.GetPixel()});
  }

  // Order matters here: the event moves `scroll`, the clamp then bounds it, and only after that
  // does it shift the origin for the controls inside. `area` is placed in the coordinates around
  // it, so areas can be nested.
  Point BeginScrollView(Rect area, Point scroll) override {
    const ControlId id = Identify(Kind::Scroll, area);
    const Rect screen = Place(area);
    const Rect visible = Visible(screen);
    if (event_.Type == EventType::Wheel && visible.Contains(event_.Position)) {
      // The offset grows towards the end of the content with the wheel, but shrinks as a finger
      // moves down, so that the content follows the finger: a drag of +12 takes an offset of 50 to
      // 38.
      scroll += event_.Delta * kWheelStep;
      Use();
    } else if (event_.Type == EventType::PointerDrag && layer_.hot_ == id) {
      scroll -= event_.Delta;
      Use();
    } else if (event_.Type == EventType::PointerDrag && layer_.hot_ && layer_.hotArea_ == id &&
               glm::distance(event_.Position, layer_.pressedAt_) >= kDragThreshold) {
      // A finger that slides off a control means the area; the control then takes no click.
      layer_.hot_ = id;
      // Uses the whole way since the press, as the moves below the threshold scrolled nothing.
      // Pressed at y 200 and now at 188, the offset grows by 12 in one go; later drags take the
      // first drag branch and add only their own `Delta`.
      scroll -= event_.Position - layer_.pressedAt_;
      Use();
    } else if (event_.Type == EventType::PointerUp && layer_.hot_ == id) {
      layer_.hot_.reset();
      Use();
    }
    // An area that the last repaint did not draw has no known extent. Its own size stands in,
    // which leaves no room to scroll and clamps the offset to 0.
    Point extent = area.Size();
    for (const auto& [known, held] : layer_.extents_) {
      if (known == id) extent = held;
    }
    // Clamps in every pass, so the offset also comes back when the content shrinks. An area 100
    // high that held 350 allows 0 to 250; content smaller than the area allows only 0.
    scroll = glm::clamp(scroll, Point(0, 0), glm::max(Point(0, 0), extent - area.Size()));

    if (IsRepaint()) {
      // Pushed even when nothing is visible, because `EndScrollView` pops a clip in every repaint
      // pass.
      Add(PushClip{.Bounds = visible});
      if (!IsEmpty(visible)) scrollAreas_.push_back(visible);
      AddHitArea(screen);
    }
    // Saves the surrounding origin and clip before the next lines replace them; `EndScrollView`
    // puts them back.
    scrolls_.push_back({.Id = id, .Area = area, .Origin = origin_, .Clip = clip_});
    // For an area at (20, 30) scrolled by (0, 50) the origin becomes (20, -20), so a control at
    // (0, 60) inside it appears at (20, 40).
    origin_ = screen.Min() - scroll;
    clip_ = visible;
    return scroll;
  }

  // A call without a matching `BeginScrollView` does nothing. The event is tested here, after the
  // contents, because a control that took the press has already marked it as used; of nested areas
  // the inner one ends first and so gets the press.
  void EndScrollView() override {
    if (scrolls_.empty()) return;
    const Scroll scroll = scrolls_.back();
    scrolls_.pop_back();
    origin_ = scroll.Origin;
    clip_ = scroll.Clip;
    if (IsRepaint()) Add(PopClip{});
    // A press that no control inside took drags the area.
    if (event_.Type == EventType::PointerDown && Visible(Place(scroll.Area)).Contains(event_.Position)) {
      layer_.hot_ = scroll.Id;
      Use();
    }
    extents_.emplace_back(scroll.Id, scroll.Extent);
  }

  // Measures without a wrap width even if the style wraps words, so only "\n" breaks lines.
  Point ContentSize(std::string_view text, const Style& style) const override {
    return Shaped(text, style, std::nullopt)->Size + style.Padding.Total();
  }

  bool DrewFocus() const { return drewFocus_; }

  /// What the layer keeps of a drawing pass.
  std::vector<DrawCommand> TakeCommands() { return std::move(commands_); }
  // Like its neighbours, it moves the list out, so call it once, after the handlers have run.
  std::vector<Rect> TakeHitAreas() { return std::move(hitAreas_); }
  std::vector<Rect> TakeScrollAreas() { return std::move(scrollAreas_); }
  std::vector<std::pair<ControlId, Point>> TakeExtents() { return std::move(extents_); }

 private:
  // `Origin` and `Clip` are those outside the area. `Extent` is the furthest right and bottom edge
  // of what was placed inside, in the area's own coordinates, and starts at zero.
  struct Scroll {
    ControlId Id;
    Rect Area;
    Point Origin;
    std::optional<Rect> Clip;
    Point Extent{0, 0};
  };

  // Later controls in the pass then see an event of no interest to them, so one press or release
  // acts on a single control.
  void Use() { event_.Type = EventType::Used; }

  /// Takes the press for a control.
  void Hold(const ControlId& id) {
    layer_.hot_ = id;
    // Remembers only the innermost open area, the one that may take the press over once it turns
    // into a drag.
    layer_.hotArea_ = scrolls_.empty() ? std::nullopt : std::optional(scrolls_.back().Id);
    layer_.pressedAt_ = event_.Position;
    Use();
  }

  // Numbers controls of equal kind and area in the order of the calls: the second button at one
  // place gets `Nth` 1. Coordinates are those before scrolling, so scrolling keeps the identity,
  // but equal areas in two scroll views are told apart only by this number. Call it once per
  // control in every pass, or later numbers shift.
  ControlId Identify(Kind kind, Rect area) {
    ControlId id{kind, area, 0};
    id.Nth = static_cast<int>(std::ranges::count(seen_, id));
    // Stored with `Nth` 0, the form that the count above looks for; storing `id` itself would stop
    // the numbers at 1.
    seen_.push_back({kind, area, 0});
    return id;
  }

  /// Where a control of the current coordinates lies on the screen; it also widens the scroll area around it.
  Rect Place(Rect area) {
    // Reaches only the innermost open area. An inner scroll view counts in the outer one with its
    // own rectangle, not with its contents.
    if (!scrolls_.empty()) scrolls_.back().Extent = glm::max(scrolls_.back().Extent, area.Max());
    return {area.X + origin_.x, area.Y + origin_.y, area.Width, area.Height};
  }

  Rect Visible(Rect screen) const { return clip_ ? Intersect(screen, *clip_) : screen; }
  bool Hits(Rect screen) const { return Visible(screen).Contains(event_.Position); }

  void Add(DrawCommand command) { commands_.push_back(std::move(command)); }

  /// A button's way with the pointer: press over it, release over it. `paint` gets whether it is held.
  template <class Paint>
  bool Press(const ControlId& id, Rect screen, const Paint& paint) {
    switch (event_.Type) {
      case EventType::PointerDown:
        if (!Hits(screen)) return false;
        Hold(id);
        return false;
      case EventType::PointerUp: {
        // Also where a click is lost after a scroll area has taken the press over, since `hot_`
        // then names the area.
        if (layer_.hot_ != id) return false;
        layer_.hot_.reset();
        const bool clicked = Hits(screen);
        Use();
        return clicked;
      }
      case EventType::Repaint:
        // Held does not depend on where the pointer is: a button keeps its active look while the
        // pointer is dragged off it.
        paint(layer_.hot_ == id && layer_.pointerHeld_);
        AddHitArea(screen);
        return false;
      default:
        return false;
    }
  }

  // Returns the text after this pass. While focused, edits apply to the layer's copy and are
  // written back at the end. The pass in which Enter or the back button ends the editing still
  // returns what was typed; from the next pass on the caller's text counts again, so the caller
  // has to keep the result.
  std::string Edit(Rect area, std::string text, const Style& style, bool multiline) {
    const ControlId id{Identify(Kind::Field, area)};
    const Rect screen = Place(area);
    const bool focused = layer_.focus_ && layer_.focus_->Id == id;
    // What is being typed stands, though the caller may pass another text in every pass.
    if (focused) text = layer_.focus_->Text;
    switch (event_.Type) {
      case EventType::PointerDown:
        if (!Hits(screen)) break;
        // `Run` has dropped any earlier focus before this pass, so the editing starts from the
        // text that the caller passed.
        layer_.focus_ = Layer::Focus{id, Visible(screen), text};
        Hold(id);
        break;
      case EventType::Key:
        if (!focused) break;
        if (event_.Key == Key::Backspace) PopCodePoint(text);
        if (event_.Key == Key::Enter && multiline) text += '\n';
        // The back button leaves the field before it leaves anything else.
        if ((event_.Key == Key::Enter && !multiline) || event_.Key == Key::Back) layer_.focus_.reset();
        Use();
        break;
      case EventType::Text:
        if (!focused) break;
        // Going byte by byte is sound in UTF-8, as the bytes of a multi-byte character are all
        // 0x80 or above and never equal a line break.
        for (const char c : event_.Text) {
          if (multiline || (c != '\n' && c != '\r')) text += c;
        }
        Use();
        break;
      case EventType::Repaint:
        if (focused) {
          layer_.focus_->Screen = Visible(screen);
          // Tells `Run` that the focused field still exists; without it the focus ends after this
          // repaint.
          drewFocus_ = true;
        }
        PaintBackground(screen, focused && style.Active ? style.Active : style.Background);
        PaintText(screen, text, style, focused);
        AddHitArea(screen);
        break;
      default:
        break;
    }
    // Enter or the back button may have cleared the focus above, hence the second test.
    if (focused && layer_.focus_) layer_.focus_->Text = text;
    return text;
  }

  void AddHitArea(Rect screen) {
    if (const Rect visible = Visible(screen); !IsEmpty(visible)) hitAreas_.push_back(visible);
  }

  void PaintBackground(Rect screen, const std::shared_ptr<const Texture>& texture) {
    if (texture && !IsEmpty(Visible(screen))) Add(DrawBox{.Bounds = screen, .Fill = texture->GetPixel()});
  }

  std::shared_ptr<const ShapedText> Shaped(std::string_view text, const Style& style, std::optional<float> wrap) const {
    static constexpr LineAlignment kLines[] = {LineAlignment::Left, LineAlignment::Center, LineAlignment::Right};
    TextBlock block{.Runs = {TextRun{.Text = std::string(text), .Color = style.TextColor}},
                    .FontSize = style.FontSize,
                    .WrapWidth = wrap,
                    .Alignment = kLines[static_cast<int>(style.TextAlignment) % 3]};
    return layer_.Shape(block);
  }

  void PaintText(Rect screen, std::string_view text, const Style& style, bool caret = false) {
    const Rect inner{screen.X + style.Padding.Left, screen.Y + style.Padding.Top,
                     std::max(0.f, screen.Width - style.Padding.Total().x),
                     std::max(0.f, screen.Height - style.Padding.Total().y)};
    const Rect visible = Visible(screen);
    if (IsEmpty(visible) || (text.empty() && !caret)) return;
    const auto shaped = Shaped(text, style, style.WordWrap ? std::optional(inner.Width) : std::nullopt);
    // Gives the text its share of the spare room: with 88 available, a text 50 wide and a share of
    // 0.5 it starts 19 in. Rounding puts the origin on whole pixels.
    const Point at = glm::round(inner.Min() + (inner.Size() - shaped->Size) * SpareShare(style.TextAlignment));
    Add(PushClip{.Bounds = visible});
    if (!text.empty()) Add(DrawText{.ToScreen = {.Origin = at}, .Text = shaped});
    if (caret) {
      // Editing only appends and removes at the end, so the caret belongs on the last line. A
      // shaped text has at least one line, even when empty.
      const ShapedLine& line = shaped->Lines.back();
      // After a final "\n" the last line has no characters: "ab\n" has three, and that line begins
      // at index 3, so the caret goes to the line's own start. Otherwise it follows the last
      // character.
      const float end = shaped->Characters.empty() || line.FirstCharacter >= shaped->Characters.size()
                            ? line.Box.X
                            : shaped->Characters.back().Max().x;
      const float height = line.Box.Height > 0 ? line.Box.Height : style.FontSize * 1.2f;
      Add(DrawBox{.Bounds = {at.x + end, at.y + line.Box.Y, std::max(2.f, style.FontSize / 12), height},
                  .Fill = style.TextColor});
    }
    Add(PopClip{});
  }

  Layer& layer_;
  InputEvent event_;
  std::vector<DrawCommand> commands_;
  std::vector<Rect> hitAreas_;
  std::vector<Rect> scrollAreas_;
  std::vector<std::pair<ControlId, Point>> extents_;
  std::vector<ControlId> seen_;
  std::vector<Scroll> scrolls_;
  Point origin_{0, 0};
  std::optional<Rect> clip_;
  bool drewFocus_ = false;
};

void Layer::RunPasses() {
  // Takes the queue out before running it, so input that arrives during a pass waits for the next
  // frame and cannot disturb the loop.
  for (const InputEvent& event : std::exchange(queue_, {})) Run(event);
  Run(InputEvent{});
}

void Layer::Run(const InputEvent& event) {
  if (!Passes.HasHandlers()) {
    focus_.reset();
    // When the last handler has gone, passes continue until a repaint with no handlers has emptied
    // the overlay and the hit areas; after that there is nothing left to do.
    if (Overlay.empty() && hitAreas_.empty()) return;
  }
  // A press elsewhere ends the editing; a press on a field gives the focus back within the pass.
  if (event.Type == EventType::PointerDown) {
    focus_.reset();
    focusLeaving_ = false;
  }
  PassImpl pass(*this, event);
  Passes.RaiseEach(Orvalis::internal::ReportFailure, pass);
  // Tests the event as it was queued, since a control may have marked the pass's copy as used.
  // This also frees a press whose control was not drawn in the pass of the release.
  if (event.Type == EventType::PointerUp) hot_.reset();  // Whatever held the pointer has let it go.
  if (event.Type != EventType::Repaint) return;

  // A field that is no longer drawn takes no more keys.
  if (!pass.DrewFocus()) focus_.reset();
  hitAreas_ = pass.TakeHitAreas();
  scrollAreas_ = pass.TakeScrollAreas();
  extents_ = pass.TakeExtents();
  // Identical commands leave the overlay and its revision alone, so the revision tells a reader
  // whether there is anything new to draw.
  if (auto commands = pass.TakeCommands(); commands != Overlay) {
    Overlay = std::move(commands);
    ++Revision;
  }
}

}  // namespace

// Built on the first call and shared from then on; copies of its styles refer to the same
// textures.
const Skin& Skin::Default() {
  static const Skin skin = MakeDefaultSkin();
  return skin;
}

Event<void(Pass&)>& Passes() { return Layer::Current().Passes; }

namespace internal {

bool TakePointerDown(Point position) { return Layer::Current().Down(position); }
bool TakePointerMove(Point position) { return Layer::Current().Move(position); }
bool TakePointerUp(Point position) { return Layer::Current().Up(position); }
bool TakeWheel(Point position, Point notches) { return Layer::Current().Wheel(position, notches); }
bool TakeKey(Key key) { return Layer::Current().Key(key); }
bool TakeText(std::string_view text) { return Layer::Current().Text(text); }
std::optional<Rect> FocusedArea() { return Layer::Current().FocusedArea(); }
// The reference stays bound to the layer's own list, whose contents a later repaint may replace.
const std::vector<DrawCommand>& Overlay() { return Layer::Current().Overlay; }
std::uint64_t OverlayRevision() { return Layer::Current().Revision; }

}  // namespace internal
}  // namespace Orvalis::ui::gui
