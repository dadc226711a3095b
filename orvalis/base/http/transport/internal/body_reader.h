#pragma once

#include <memory>
#include <optional>

#include "orvalis/base/async/task.h"
#include "orvalis/base/http/transport/internal/transfer.h"
#include "orvalis/base/io/compression.h"
#include "orvalis/base/time/time_span.h"

namespace Orvalis::http::transport {

/// The reading end of a transfer: it decodes what the pipe delivers, and aborts the transfer when it ends first.
class BodyReader {
 public:
  BodyReader(std::shared_ptr<Transfer> transfer, std::optional<TimeSpan> timeout);
  BodyReader(const BodyReader&) = delete;
  BodyReader& operator=(const BodyReader&) = delete;
  ~BodyReader();

  /// If `headers` name an encoding that the client decodes, takes it off them and off the body.
  void DecodeAsToldBy(Headers& headers);
  /// Decodes a body that has arrived whole, so that no later read can fail.
  void DecodeNow();

  /// The next piece, which is empty at the end; nothing if more must arrive first.
  std::optional<ByteView> TryRead();
  /// Appends what has arrived, and tells whether that was the rest.
  bool TryReadRest(Bytes& whole);

  /// Completes when a read will make progress, which after the time-out means that it fails.
  friend Task<> WaitForMore(std::shared_ptr<BodyReader> reader);

 private:
  ByteView TakeUnread();

  const std::shared_ptr<Transfer> transfer_;
  const std::optional<TimeSpan> timeout_;
  Bytes arrived_;
  ByteView unread_;
  std::optional<io::Inflater> inflater_;
  Bytes inflated_;
};

}  // namespace Orvalis::http::transport
