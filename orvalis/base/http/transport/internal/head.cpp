#include "orvalis/base/http/transport/internal/head.h"

#include <algorithm>

#include "orvalis/base/text/ascii.h"
#include "orvalis/base/text/number.h"

namespace Orvalis::http::transport {
namespace {

constexpr std::size_t kUsualHeadSize = 512;
constexpr std::size_t kMaxHeadSize = std::size_t{128} * 1024;

// Callers look these up in maps that compare exactly, while gateways often write every name in lower case.
constexpr std::string_view kFixedSpellings[] = {
    "Cache-Control", "Connection", "Content-Encoding",  "Content-Length",   "Content-Type", "Date",
    "ETag",          "Expires",    "Last-Modified",     "Location",         "Retry-After",  "Server",
    "Set-Cookie",    "Vary",       "Transfer-Encoding", "WWW-Authenticate", "x-trace-id",
};

std::string_view Spelled(std::string_view name) {
  const auto* fixed = std::ranges::find_if(kFixedSpellings, [&](auto it) { return text::EqualsIgnoreCase(it, name); });
  return fixed == std::end(kFixedSpellings) ? name : *fixed;
}

int StatusOf(std::string_view head) {
  const std::string_view rest = text::TrimAscii(head.substr(head.find(' ') + 1));
  return text::ParseNumber<int>(rest.substr(0, 3)).value_or(0);
}

std::string_view TakeLine(std::string_view& lines) {
  const std::string_view line = lines.substr(0, lines.find('\n'));
  lines.remove_prefix(std::min(lines.size(), line.size() + 1));
  return text::TrimAscii(line);
}

void AddField(Headers& headers, std::string_view field) {
  const std::size_t colon = field.find(':');
  if (colon == std::string_view::npos) return;
  const std::string_view name = field.substr(0, colon);
  const std::string_view value = field.substr(colon + 1);
  if (Headers::IsValid(name, value)) headers.Add(Spelled(name), value);
}

}  // namespace

Head ParseHead(std::string_view text) {
  Head head{StatusOf(TakeLine(text))};
  for (std::string field; !text.empty(); AddField(head.Headers, field)) {
    field = TakeLine(text);
    while (text.starts_with(' ') || text.starts_with('\t')) field.append(" ").append(TakeLine(text));
  }
  return head;
}

HeadCollector::HeadCollector() { text_.reserve(kUsualHeadSize); }

HeadCollector::Step HeadCollector::Add(std::string_view line) {
  size_ += line.size();
  if (size_ > kMaxHeadSize) return Step::TooLarge;
  if (complete_) return Step::Continue;

  if (!line.starts_with('\r') && !line.starts_with('\n')) {
    text_ += line;
  } else if (StatusOf(text_) < 200) {
    text_.clear();
  } else {
    complete_ = true;
  }
  return complete_ ? Step::Complete : Step::Continue;
}

}  // namespace Orvalis::http::transport
