/*
 * Reads a page's message out of an address by cutting it at its separators. Names, values and the
 * path are decoded only after the cutting, so an escaped "&" or "=" stays part of its text.
 */
#include "orvalis/platform/web_view/page_message.h"

#include "orvalis/base/http/uri.h"
#include "orvalis/base/text/ascii.h"
#include "orvalis/base/text/encoding.h"
#include "orvalis/base/text/strings.h"
#include "orvalis/base/text/unicode.h"

namespace Orvalis::web {
namespace {

struct Halves {
  std::string_view Before;
  std::string_view After;
};

Halves CutAt(std::string_view whole, char separator) {
  const std::size_t at = whole.find(separator);
  // Without the separator the whole text is `Before` and `After` is empty.
  return {whole.substr(0, at), at == whole.npos ? std::string_view() : whole.substr(at + 1)};
}

std::string Decode(std::string_view escaped) { return text::RepairUtf8(text::PercentDecode(escaped)); }

}  // namespace

std::optional<PageMessage> PageMessage::Parse(std::string_view address) {
  const auto [scheme, rest] = CutAt(address, ':');
  if (!http::Uri::IsAbsolute(address) || !rest.starts_with("//")) return {};

  PageMessage message{.RawMessage = std::string(address), .Scheme = text::ToLower(scheme)};
  if (message.Scheme == "http" || message.Scheme == "https" || message.Scheme == "file") return {};

  // The fragment goes first, so a "?" behind "#" starts no query.
  auto [path, query] = CutAt(CutAt(rest.substr(2), '#').Before, '?');
  if (path.ends_with('/')) path.remove_suffix(1);
  message.Path = Decode(path);
  for (const std::string& argument : text::Split(query, '&')) {
    const auto [name, value] = CutAt(argument, '=');
    // "a=1&a=2" keeps 2, "a" alone gets an empty value, and "=1" is dropped.
    if (!name.empty()) message.Args.insert_or_assign(Decode(name), Decode(value));
  }
  return message;
}

}  // namespace Orvalis::web
