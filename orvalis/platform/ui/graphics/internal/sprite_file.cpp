/*
 * Turns the JSON text of a sprite into a Sprite whose paths hold absolute positions and only
 * moves, lines, curves and closes. json::Read fills the record types, ShapeOf converts each shape,
 * and PathReader walks its path string once from front to back. Errors thrown on the way are
 * caught in ParseSprite, which puts the file name in front.
 */
#include "orvalis/platform/ui/graphics/internal/sprite_file.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>

#include "orvalis/base/json/json.h"
#include "orvalis/base/text/ascii.h"
#include "orvalis/platform/scene/codecs.h"
#include "orvalis/platform/ui/codecs.h"

namespace Orvalis::ui {
namespace {

using Verb = PathStep::Verb;

struct ShapeRecord {
  std::string Path;
  std::optional<Vector3> Circle;
  std::optional<Color> Fill;
  std::optional<Color> Stroke;
  float Width = 1;

  static constexpr auto kFields =
      std::tuple{json::Field("path", &ShapeRecord::Path), json::Field("circle", &ShapeRecord::Circle),
                 json::Field("fill", &ShapeRecord::Fill), json::Field("stroke", &ShapeRecord::Stroke),
                 json::Field("width", &ShapeRecord::Width)};
};

struct SpriteRecord {
  Vector2 Size{0};
  std::vector<ShapeRecord> Shapes;

  static constexpr auto kFields =
      std::tuple{json::Field("size", &SpriteRecord::Size), json::Field("shapes", &SpriteRecord::Shapes)};
};

class PathReader {
 public:
  explicit PathReader(std::string_view text) : rest_(text) {}

  // An empty path gives no steps. at_ moves on only after a whole step is read, so the control
  // points and the end of a relative curve all count from where the step began.
  std::vector<PathStep> Read() {
    std::vector<PathStep> steps;
    while (SkipSeparators()) {
      TakeCommand();
      steps.push_back(Step());
      if (steps.front().Kind != Verb::Move) throw FormatError("A path must begin with M.");
      at_ = steps.back().To;
    }
    return steps;
  }

 private:
  bool SkipSeparators() {
    while (!rest_.empty() && (rest_[0] == ',' || text::IsAsciiSpace(rest_[0]))) rest_.remove_prefix(1);
    return !rest_.empty();
  }

  /// Numbers without a letter repeat the last command, or draw lines after a move.
  void TakeCommand() {
    if (text::IsAsciiLetter(rest_[0])) {
      command_ = text::ToUpper(rest_[0]);
      // ToUpper changes only lower case, so a difference means the numbers are relative.
      relative_ = command_ != rest_[0];
      rest_.remove_prefix(1);
    } else if (command_ == 'M') {
      // "M7 12 3 4" is a move to 7 12 and then a line to 3 4. relative_ stays as it was, so after
      // m the lines are relative too.
      command_ = 'L';
    } else if (command_ == 'Z') {
      // command_ starts as Z, so a path that opens with a number ends up here as well.
      throw FormatError("A path has a number where a command belongs.");
    }
  }

  PathStep Step() {
    switch (command_) {
      case 'M':
        // The start is kept because Z returns to it, and a relative command after Z counts from
        // there.
        return {Verb::Move, start_ = Position()};
      case 'L':
        return {Verb::Line, Position()};
      case 'H':
        return {Verb::Line, {Coordinate(0), at_.y}};
      case 'V':
        return {Verb::Line, {at_.x, Coordinate(1)}};
      case 'C': {
        const Point first = Position(), second = Position();
        return {Verb::Curve, Position(), first, second};
      }
      case 'Q': {
        const Point control = Position(), to = Position();
        // A cubic draws the same curve when its controls lie two thirds of the way from each end
        // to the quadratic's control. From 0 0 over 3 3 to 6 0, they are 2 2 and 4 2.
        return {Verb::Curve, to, (at_ + control * 2.f) / 3.f, (to + control * 2.f) / 3.f};
      }
      case 'Z':
        return {Verb::Close, start_};
      default:
        throw FormatError(fmt::format("A path has no command {}.", command_));
    }
  }

  // The braces guarantee that x is read before y; function arguments in parentheses would have no
  // fixed order.
  Point Position() { return Point{Coordinate(0), Coordinate(1)}; }

  float Coordinate(int axis) {
    SkipSeparators();
    float number = 0;
    const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), number);
    // from_chars also accepts inf and nan, so the finite check is needed. At the end of the text
    // it reports an error, which covers a missing number.
    if (error != std::errc() || !std::isfinite(number)) {
      throw FormatError(fmt::format("The path command {} lacks a number.", command_));
    }
    // Reading stops at the first character that cannot belong to the number, so "3-4" gives 3 and
    // then -4 without a separator.
    rest_.remove_prefix(end - rest_.data());
    return relative_ ? at_[axis] + number : number;
  }

  std::string_view rest_;
  char command_ = 'Z';
  bool relative_ = false;
  Point at_{0};
  Point start_{0};
};

void AddCircle(std::vector<PathStep>& path, Point center, float radius) {
  constexpr float kBulge = 0.5522848f;  // Makes a cubic follow a quarter circle.
  Point from{radius, 0};
  path.push_back({Verb::Move, center + from});
  for (int quarter = 0; quarter < 4; ++quarter) {
    // A quarter turn of from. With radius 10 the ends run 10 0, 0 10, -10 0, 0 -10 and back to 10
    // 0, and the first curve's controls are about 10 5.52 and 5.52 10 from the center.
    const Point to{-from.y, from.x};
    path.push_back({Verb::Curve, center + to, center + from + to * kBulge, center + to + from * kBulge});
    from = to;
  }
  path.push_back({Verb::Close, center + from});
}

SpriteShape ShapeOf(const ShapeRecord& record) {
  SpriteShape shape{PathReader(record.Path).Read(), record.Fill, record.Stroke, record.Width};
  // The circle's z is its radius. A shape with both a path and a circle gets the circle as a
  // further closed outline after the path's steps.
  if (record.Circle) AddCircle(shape.Path, *record.Circle, record.Circle->z);
  return shape;
}

}  // namespace

Sprite ParseSprite(std::string_view text, std::string_view file) {
  try {
    const auto record = json::Read<SpriteRecord>(text, {.RefuseUnknownMembers = true});
    // Size begins at 0, which this check refuses, and the negated comparison refuses NaN too.
    if (!record || !(record->Size.x > 0 && record->Size.y > 0)) throw FormatError("A sprite needs a positive size.");
    Sprite sprite{record->Size, {}};
    for (const ShapeRecord& shape : record->Shapes) sprite.Shapes.push_back(ShapeOf(shape));
    return sprite;
  } catch (const Error& error) {
    throw FormatError(fmt::format("{}: {}", file, error.Message()));
  }
}

}  // namespace Orvalis::ui
