#pragma once

#include <exception>
#include <optional>
#include <stop_token>

#include "orvalis/base/async/timer.h"
#include "orvalis/base/error.h"
#include "orvalis/base/http/transport/internal/io_loop.h"
#include "orvalis/base/http/transport/internal/transfer.h"

namespace Orvalis::http::transport {

/// A caller's token and a time-out, as one token.
class Deadline {
 public:
  explicit Deadline(std::optional<TimeSpan> timeout, std::stop_token stop = {})
      : stop_(std::move(stop)), onStop_(stop_, Expire{source_}) {
    if (timeout) timer_ = Timer(*timeout, Context::Pool, Expire{source_});
  }

  std::stop_token Token() const { return source_.get_token(); }

  /// What to fail with once the token is stopped.
  std::exception_ptr Reason() const {
    if (stop_.stop_requested()) return std::make_exception_ptr(CancelledError());
    return std::make_exception_ptr(
        CancelledError("The request was cancelled because its time ran out.", std::make_exception_ptr(TimeoutError())));
  }

  void ThrowIfOver() const {
    if (source_.stop_requested()) std::rethrow_exception(Reason());
  }

  /// Aborts `transfer` if the deadline passes while the result lives, which it must not do for longer than either.
  [[nodiscard]] auto Guard(const std::shared_ptr<Transfer>& transfer) const {
    return std::stop_callback(Token(), [this, &transfer] { transfer->GetProfile()->Loop->Abort(transfer, Reason()); });
  }

 private:
  struct Expire {
    // On a copy, since those who are told may end the deadline, and this object with it.
    void operator()() const { std::stop_source(Source).request_stop(); }
    std::stop_source Source;
  };

  std::stop_source source_;
  std::stop_token stop_;
  std::stop_callback<Expire> onStop_;
  Timer timer_;
};

}  // namespace Orvalis::http::transport
