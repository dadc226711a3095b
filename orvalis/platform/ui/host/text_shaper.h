#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/platform/ui/host/color.h"
#include "orvalis/platform/ui/host/shapes.h"

namespace Orvalis::ui {

/// A stretch of valid UTF-8 in one style. It holds no markup and no NUL; "\n" ends a line.
struct ORVALIS_API TextRun {
  std::string Text;
  ui::Color Color;
  bool Bold = false;
  bool Underline = false;

  bool operator==(const TextRun&) const = default;
};

enum class ORVALIS_API LineAlignment { Left, Center, Right };

/// What is to be laid out. Lengths are in the units of the node that shows it, whatever their size on the screen.
struct ORVALIS_API TextBlock {
  std::vector<TextRun> Runs;
  /// The height of the em square.
  float FontSize = 14;
  /// Lines break between words, or inside a word that is too long, to stay within this width and are aligned in it.
  /// A paragraph that wraps does not end on a line of one word or fewer than three characters when the line before can
  /// spare the words that make it more, and they take at most half a line. Without a width lines break only at "\n"
  /// and are aligned within the longest.
  std::optional<float> WrapWidth;
  LineAlignment Alignment = LineAlignment::Left;
  /// The distance from one line to the next, as a multiple of the font's own.
  float LineSpacing = 1;

  bool operator==(const TextBlock&) const = default;
};

struct ORVALIS_API ShapedLine {
  /// As wide as the line's characters, and as high as the font's line.
  Rect Box;
  /// The index in `Characters` at which the line begins.
  std::size_t FirstCharacter = 0;
};

/// A laid-out block, with its top left corner at (0, 0). A host derives from it to keep what its painter needs.
struct ORVALIS_API ShapedText {
  virtual ~ShapedText() = default;

  /// The width of the longest line, and the height of all.
  Point Size{0, 0};
  /// At least one, also for an empty text.
  std::vector<ShapedLine> Lines;
  /// One box for each code point of the joined runs, white space and "\n" included: its advance by its line's height.
  std::vector<Rect> Characters;
};

/// The host's fonts. Called on the main thread.
class ORVALIS_API TextShaper {
 public:
  virtual ~TextShaper() = default;

  virtual std::shared_ptr<const ShapedText> Shape(const TextBlock& block) = 0;
};

/// The host calls this once per runtime, before the first frame. Without a shaper, text takes no room and is not drawn.
ORVALIS_API void SetTextShaper(std::shared_ptr<TextShaper> shaper);

}  // namespace Orvalis::ui
