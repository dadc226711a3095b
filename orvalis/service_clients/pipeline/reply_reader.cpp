#include "orvalis/service_clients/pipeline/reply_reader.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "orvalis/base/http/errors.h"
#include "orvalis/base/io/compression.h"
#include "orvalis/base/json/parse.h"
#include "orvalis/base/text/ascii.h"

namespace Orvalis::Services {
namespace {

// The text is never held, but its tree is, and a small gzip body can inflate a thousandfold.
constexpr std::size_t kMaxTextSize = std::size_t{64} * 1024 * 1024;

bool ContentIsGzipEncoded(const http::Headers& headers) {
  const std::vector<std::string> lines = headers.All("Content-Encoding");
  if (lines.empty()) return false;
  const std::string_view list = lines.back();
  return text::TrimAscii(list.substr(list.rfind(',') + 1)) == "gzip";
}

/// Takes a body in pieces, as they come off the wire.
class BodyParser {
 public:
  explicit BodyParser(bool isGzipped) : isGzipped_(isGzipped) {}

  bool Done() const { return parser_.Done(); }

  void Feed(ByteView piece) {
    if (!isGzipped_) return FeedText(piece);
    if (!inflater_) inflater_.emplace();
    std::array<std::uint8_t, std::size_t{16} * 1024> text;
    while (!Done()) {
      const std::size_t count = inflater_->Inflate(piece, text);
      if (count == 0) break;
      FeedText(ByteView(text).first(count));
    }
  }

  json::Value Finish() {
    if (inflater_ && !Done()) inflater_->Finish();
    return parser_.Finish();
  }

 private:
  void FeedText(ByteView text) {
    textSize_ += text.size();
    if (textSize_ > kMaxTextSize) {
      std::rethrow_exception(http::MakeRequestError(http::TransportFailure::TooLarge, "The reply is too large."));
    }
    parser_.Feed(AsText(text));
  }

  bool isGzipped_;
  std::optional<io::Inflater> inflater_;  // Made at the first byte: an empty body may name an encoding all the same.
  json::Parser parser_{json::Trailing::Ignore};
  std::size_t textSize_ = 0;
};

}  // namespace

// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters): its caller awaits it, then reads the headers
Task<ObjectResponseResult> ReplyReader::ReadObjectResponseAsync(http::Response& response) const {
  BodyParser parser(ContentIsGzipEncoded(response.Headers()));
  while (!parser.Done()) {
    const ByteView piece = co_await response.ReadChunk().Anywhere();
    if (piece.empty()) break;
    parser.Feed(piece);
  }
  co_return {parser.Finish(), ""};
}

}  // namespace Orvalis::Services
