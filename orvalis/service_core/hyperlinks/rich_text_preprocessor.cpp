#include "orvalis/service_core/hyperlinks/rich_text_preprocessor.h"

#include <algorithm>

#include "orvalis/base/text/format.h"
#include "orvalis/base/text/regex.h"
#include "orvalis/platform/device/console.h"

namespace Orvalis::Utils::RichTextExtension {
namespace {

std::string Unquote(std::string_view value) {
  static const text::Regex outerQuotes(R"(\A["'“‘]|["'”’]\z)");
  return outerQuotes.Replace(value, "");
}

bool UsesReservedId(std::string_view source) {
  static const text::Regex ownLink(R"(<link\s*=\s*(.*?)\s*>(.*?)(?=<link|</link|$))", {.Multiline = true});
  return std::ranges::any_of(ownLink.FindAll(source), [](const text::Match& link) {
    return Unquote(link.Groups[1].Value).starts_with(OrvalisRichTextPreprocessor::PreFix);
  });
}

std::string_view EitherGroup(const text::Match& match, std::size_t first, std::size_t second) {
  return match.Groups[match.Groups[first].Value.empty() ? second : first].Value;
}

}  // namespace

std::string OrvalisRichTextPreprocessor::Preprocess(std::string_view source) {
  if (UsesReservedId(source)) console::Error(text::Format("A link's id must not begin with \"{0}\".", PreFix));
  return RemoveTagsAndReturnContent(source);
}

std::string OrvalisRichTextPreprocessor::RemoveTagsAndReturnContent(std::string_view source) {
  static const text::Regex link(
      R"(<a href\s*=\s*(.*?)\s*>(.*?)(?=<a|</a|$)|<qvlink\s*(=\s*)?(.*?)\s*>(.*?)(?=<qvlink|</qvlink|$))",
      {.Multiline = true});
  static const text::Regex closingTag("</a[^>]*>|</qvlink[^>]*>");
  const std::size_t urlGroup = isIgnoreEqualSign ? 4 : 3;

  linkDict_.clear();
  std::map<std::string_view, std::string> firstIds;
  std::string rewritten;
  std::size_t last = 0;
  for (const text::Match& match : link.FindAll(source)) {
    const std::string id = std::string(PreFix) + std::to_string(linkDict_.size());
    const std::string_view quotedUrl = EitherGroup(match, 1, urlGroup);
    const std::string& url = linkDict_[id] = Unquote(quotedUrl);
    if (!quotedUrl.empty()) console::Info("移除双引号的:" + url);

    const std::string& firstId = firstIds.try_emplace(match.Value, id).first->second;
    rewritten += source.substr(last, match.Offset - last);
    rewritten += text::Format("<link=\"{0}\">{1}</link>", firstId, EitherGroup(match, 2, urlGroup + 1));
    last = match.End();
  }
  rewritten += source.substr(last);
  return closingTag.Replace(rewritten, "");
}

std::optional<std::string> OrvalisRichTextPreprocessor::GetLinkInfoByLinkId(std::string_view id) const {
  if (id.empty()) return "";
  const auto found = linkDict_.find(id);
  return found == linkDict_.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace Orvalis::Utils::RichTextExtension
