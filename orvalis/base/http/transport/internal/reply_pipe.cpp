#include "orvalis/base/http/transport/internal/reply_pipe.h"

#include <utility>

namespace Orvalis::http::transport {
namespace {

constexpr std::size_t kStreamedCapacity = std::size_t{512} * 1024;

}  // namespace

void ReplyPipe::SetHead(std::string head) {
  const std::scoped_lock lock(mutex_);
  head_ = std::move(head);
}

bool ReplyPipe::Write(ByteView bytes) {
  const std::scoped_lock lock(mutex_);
  full_ = IsStreamed() && !body_.empty() && body_.size() + bytes.size() > kStreamedCapacity;
  if (!full_) body_.insert(body_.end(), bytes.begin(), bytes.end());
  return !full_;
}

void ReplyPipe::Close(std::exception_ptr error) {
  const std::scoped_lock lock(mutex_);
  closed_ = true;
  error_ = std::move(error);
}

void ReplyPipe::Notify(Wakeups& wakeups) {
  const std::scoped_lock lock(mutex_);
  if (reader_ && IsReadable()) wakeups.push_back(*std::exchange(reader_, std::nullopt));
}

bool ReplyPipe::IsReadable() const { return closed_ || (IsStreamed() && (head_ || !body_.empty())); }

Task<> ReplyPipe::Readable() {
  const std::scoped_lock lock(mutex_);
  if (IsReadable()) return Task<>::Completed();
  if (!reader_) reader_.emplace();
  return reader_->GetTask();
}

bool ReplyPipe::IsClosed() const {
  const std::scoped_lock lock(mutex_);
  return closed_;
}

std::optional<std::string> ReplyPipe::TakeHead() {
  const std::scoped_lock lock(mutex_);
  if (error_ && !(head_ && IsStreamed())) std::rethrow_exception(error_);
  return std::exchange(head_, std::nullopt);
}

ReplyPipe::Taken ReplyPipe::TakeBody(Bytes& bytes) {
  bytes.clear();
  const std::scoped_lock lock(mutex_);
  if (body_.empty() && error_) std::rethrow_exception(error_);
  bytes.swap(body_);
  return {.AtEnd = closed_ && bytes.empty(), .WasFull = std::exchange(full_, false)};
}

}  // namespace Orvalis::http::transport
