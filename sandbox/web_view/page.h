#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Orvalis::sandbox {

/// What can be read of an HTML document without a browser.
struct Page {
  /// A stretch of text in one style. Paragraphs are parted by an empty line.
  struct Span {
    std::string Text;
    bool Bold = false;
    /// Where it leads, as the document wrote it. Empty outside a link.
    std::string Href;

    bool operator==(const Span&) const = default;
  };

  std::string Title;
  std::vector<Span> Spans;

  /// Takes any text, however malformed. Scripts, styles and comments are skipped.
  static Page Read(std::string_view html);
};

}  // namespace Orvalis::sandbox
