#pragma once

#include <exception>
#include <mutex>
#include <optional>
#include <string>

#include "orvalis/base/async/task.h"
#include "orvalis/base/bytes.h"
#include "orvalis/base/http/transport/internal/wakeups.h"

namespace Orvalis::http::transport {

/// Whether a reply is handed over when it is complete, or from its head on and only as fast as it is read.
enum class Delivery { Whole, Streamed };

/// Carries one reply from the I/O loop to its reader.
class ReplyPipe {
 public:
  explicit ReplyPipe(Delivery delivery) : delivery_(delivery) {}

  bool IsStreamed() const { return delivery_ == Delivery::Streamed; }

  // The writer's side. Nothing here runs the reader, so it is safe inside curl's callbacks, and a reply that
  // arrives in one go costs one wake-up.

  void SetHead(std::string head);
  /// False, with nothing taken, when the pipe is full.
  bool Write(ByteView bytes);
  /// Null for a reply that is complete.
  void Close(std::exception_ptr error);
  /// Adds the reader to `wakeups` if it waits for what is there now.
  void Notify(Wakeups& wakeups);

  // The reader's side.

  /// Completes when there is something to take, or to throw.
  Task<> Readable();
  bool IsClosed() const;

  /// Nothing if the pipe was closed without a head or an error. Throws the error unless a streamed head came first.
  std::optional<std::string> TakeHead();

  struct Taken {
    bool AtEnd = false;
    /// The writer was turned away and waits to be resumed.
    bool WasFull = false;
  };
  /// Replaces `bytes` with what has arrived, and keeps their memory for what comes next. Throws the error once
  /// everything before it is taken.
  Taken TakeBody(Bytes& bytes);

 private:
  bool IsReadable() const;

  const Delivery delivery_;
  mutable std::mutex mutex_;
  std::optional<std::string> head_;
  Bytes body_;
  bool full_ = false;
  bool closed_ = false;
  std::exception_ptr error_;
  std::optional<CompletionSource<>> reader_;
};

}  // namespace Orvalis::http::transport
