#include "orvalis/base/http/transport/internal/body_reader.h"

#include <utility>

#include "orvalis/base/http/transport/internal/deadline.h"
#include "orvalis/base/http/transport/internal/io_loop.h"
#include "orvalis/base/text/ascii.h"

namespace Orvalis::http::transport {
namespace {

constexpr std::size_t kInflatedPieceSize = std::size_t{64} * 1024;

std::optional<io::CompressionFormat> FormatToDecode(const Headers& headers, Decoding decoding) {
  if (decoding == Decoding::None) return std::nullopt;
  const std::vector<std::string> encodings = headers.All("Content-Encoding");
  if (encodings.size() != 1) return std::nullopt;
  if (text::EqualsIgnoreCase(encodings[0], "gzip")) return io::CompressionFormat::Gzip;
  if (text::EqualsIgnoreCase(encodings[0], "deflate") && decoding == Decoding::GzipAndDeflate) {
    return io::CompressionFormat::Deflate;
  }
  return std::nullopt;
}

}  // namespace

BodyReader::BodyReader(std::shared_ptr<Transfer> transfer, std::optional<TimeSpan> timeout)
    : transfer_(std::move(transfer)), timeout_(timeout) {}

BodyReader::~BodyReader() {
  if (transfer_->Pipe().IsClosed()) return;
  transfer_->GetProfile()->Loop->Abort(transfer_, std::make_exception_ptr(CancelledError()));
}

// curl could decode, but it takes a truncated gzip body for a success.
void BodyReader::DecodeAsToldBy(Headers& headers) {
  const auto format = FormatToDecode(headers, transfer_->GetProfile()->Options->Decode);
  if (!format) return;
  inflater_.emplace(*format);
  headers.Remove("Content-Encoding");
  headers.Remove("Content-Length");
}

void BodyReader::DecodeNow() {
  if (!inflater_) return;
  Bytes whole;
  TryReadRest(whole);
  inflater_.reset();
  unread_ = arrived_ = std::move(whole);
}

std::optional<ByteView> BodyReader::TryRead() {
  while (true) {
    if (const ByteView piece = TakeUnread(); !piece.empty()) return piece;

    const ReplyPipe::Taken taken = transfer_->Pipe().TakeBody(arrived_);
    unread_ = arrived_;
    if (taken.WasFull) transfer_->GetProfile()->Loop->Resume(transfer_);
    if (taken.AtEnd) {
      // A reply without a single byte, such as a 304, may name an encoding all the same.
      if (inflater_ && !inflated_.empty()) inflater_->Finish();
      return ByteView();
    }
    if (unread_.empty()) return std::nullopt;
    if (inflater_) inflated_.resize(kInflatedPieceSize);
  }
}

ByteView BodyReader::TakeUnread() {
  if (!inflater_ || inflated_.empty()) return std::exchange(unread_, {});
  return ByteView(inflated_).first(inflater_->Inflate(unread_, inflated_));
}

bool BodyReader::TryReadRest(Bytes& whole) {
  while (const auto piece = TryRead()) {
    if (piece->empty()) return true;
    if (whole.size() + piece->size() > transfer_->GetProfile()->Options->MaxBodySize) {
      std::rethrow_exception(TooLargeError());
    }
    if (whole.empty() && !inflater_) {
      whole.swap(arrived_);  // The piece is all of it, and after `Client::Send` the entire body.
    } else {
      whole.insert(whole.end(), piece->begin(), piece->end());
    }
  }
  return false;
}

Task<> WaitForMore(std::shared_ptr<BodyReader> reader) {
  const Deadline deadline(reader->timeout_);
  const auto guard = deadline.Guard(reader->transfer_);
  co_await reader->transfer_->Pipe().Readable().Anywhere();
}

}  // namespace Orvalis::http::transport
