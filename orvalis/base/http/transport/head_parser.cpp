#include "orvalis/base/http/transport/head_parser.h"

#include <algorithm>

#include "orvalis/base/text/ascii.h"
#include "orvalis/base/text/number.h"

namespace Orvalis::http::transport {
namespace {

constexpr std::size_t kMaxHeadSize = 128 * 1024;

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

int StatusOf(std::string_view statusLine) {
  const std::string_view rest = text::TrimAscii(statusLine.substr(statusLine.find(' ') + 1));
  return text::ParseNumber<int>(rest.substr(0, 3)).value_or(0);
}

}  // namespace

HeadParser::Step HeadParser::Read(std::string_view line) {
  if ((size_ += line.size()) > kMaxHeadSize) return Step::TooLarge;
  if (complete_) return Step::Continue;

  const std::string_view content = text::TrimAscii(line);
  if (line.starts_with(' ') || line.starts_with('\t')) {
    field_.append(" ").append(content);
    return Step::Continue;
  }
  FinishField();
  if (content.empty()) {
    complete_ = head_.Status >= 200;
  } else if (content.starts_with("HTTP/")) {
    head_ = {StatusOf(content)};
  } else {
    field_ = content;
  }
  return complete_ ? Step::Complete : Step::Continue;
}

void HeadParser::FinishField() {
  const std::string_view field = field_;
  if (const std::size_t colon = field.find(':'); colon != std::string_view::npos) {
    const std::string_view name = field.substr(0, colon);
    const std::string_view value = field.substr(colon + 1);
    if (Headers::IsValid(name, value)) head_.Headers.Add(Spelled(name), value);
  }
  field_.clear();
}

}  // namespace Orvalis::http::transport
