#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/platform/ui/graphics/rich_text.h"

namespace Orvalis::Utils::RichTextExtension {

/// Rewrites `<a href=url>` and `<qvlink=url>` links into a rich text's own link tags, and remembers the URL behind each
/// id that it makes up. A link's text runs to the next tag of its kind, or to the end of the line.
class ORVALIS_API OrvalisRichTextPreprocessor : public ui::TextPreprocessor {
 public:
  /// The made-up ids are this and a count. A text's own ids must not begin with it.
  static constexpr std::string_view PreFix = "qvlink_";

  /// When false, a qvlink tag's equals sign counts as its URL, and the URL as its text.
  bool isIgnoreEqualSign = true;

  /// `RemoveTagsAndReturnContent`, after an error in the log if the text uses the prefix.
  std::string Preprocess(std::string_view source) override;

  /// Forgets the links of the text before. Links that are written alike share the first one's id.
  std::string RemoveTagsAndReturnContent(std::string_view source);

  /// The URL, without its quotes. Empty for an empty id, and nothing for an unknown one.
  std::optional<std::string> GetLinkInfoByLinkId(std::string_view id) const;

 private:
  std::map<std::string, std::string, std::less<>> linkDict_;
};

}  // namespace Orvalis::Utils::RichTextExtension
