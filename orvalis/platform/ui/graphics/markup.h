#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/platform/ui/host/text_shaper.h"

namespace Orvalis::ui {

/// What stood between `<link=id>` and `</link>`.
struct ORVALIS_API TextLink {
  std::string Id;
  /// Without tags.
  std::string Text;
  /// The range of the shown text that it covers, in code points.
  std::size_t Begin = 0;
  std::size_t End = 0;
};

/// A text as it is shown.
struct ORVALIS_API StyledText {
  std::vector<TextRun> Runs;
  std::vector<TextLink> Links;
  std::u32string Characters;

  /// Mends ill-formed text, and leaves out NUL and carriage returns.
  void Append(TextRun run);
};

/// Reads `<b>`, `<color=…>` and `<link=…>` with their closing tags; a value may stand in quotes. Anything else between
/// angle brackets is text. A tag that is not closed lasts to the end, and a closing tag too many is dropped. `style`
/// is that of untagged text, links get `linkColor` if there is one, and what a colour tag marks gets `tagColor`, if
/// there is one, in place of the tag's own.
ORVALIS_API StyledText ParseMarkup(std::string_view markup, const TextRun& style, std::optional<Color> linkColor = {},
                                   std::optional<Color> tagColor = {});

}  // namespace Orvalis::ui
