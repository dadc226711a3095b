#include "orvalis/native_bridge/logs/log_collector.h"

#include <fmt/core.h>

#include <deque>
#include <mutex>
#include <utility>

#include "orvalis/base/async/context.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/base/time/clock.h"
#include "orvalis/native_bridge/logs/internal/log_post.h"

namespace CoreKit::Util {
namespace {

using namespace Orvalis;
using console::LogType;

constexpr TimeSpan kFlushInterval = TimeSpan::FromSeconds(60);
constexpr std::size_t kFlushLines = 500;

TimeSpan Elapsed() { return Runtime::Current().GetClock().Elapsed(); }

char LetterOf(LogType type) {
  switch (type) {
    case LogType::Error:
    case LogType::Exception:
      return 'E';
    case LogType::Assertion:
      return 'A';
    case LogType::Warning:
      return 'W';
    case LogType::Info:
      return 'I';
  }
  return 'V';
}

std::string Stamped(char letter, std::string_view text) {
  return fmt::format("[{}] {} {} {}", CurrentThreadId(), DateTime::Now().ToString("s"), letter, text);
}

}  // namespace

/// The lines and batches that wait to be posted. Handlers and posts share it, since they may outlive the collector.
class LogCollector::Outbox : public std::enable_shared_from_this<Outbox> {
 public:
  console::LineEvent::Handler ConsoleHandler() { return {weak_from_this(), &Outbox::ReceiveFromConsole}; }
  LogcatListener::LineEvent::Handler SystemLogHandler() { return {weak_from_this(), &Outbox::Receive}; }

  void Address(std::string url, std::string sessionId) {
    const std::scoped_lock lock(mutex_);
    destination_ = {std::move(url), std::move(sessionId)};
  }

  void Add(std::string line) {
    const std::scoped_lock lock(mutex_);
    lines_.push_back(std::move(line));
  }

  void Receive(std::string_view line) {
    std::unique_lock lock(mutex_);
    lines_.emplace_back(line);
    if (!isPosting_ && (lines_.size() > kFlushLines || Elapsed() - lastFlush_ > kFlushInterval)) Seal(std::move(lock));
  }

  void ReceiveFromConsole(std::string_view message, std::string_view stackTrace, LogType type) {
    std::string line = Stamped(LetterOf(type), message);
    if (type != LogType::Info && !stackTrace.empty()) line.append("\n").append(stackTrace);
    Receive(line);
  }

  void FlushUnlessPosting() {
    if (std::unique_lock lock(mutex_); !isPosting_) Seal(std::move(lock));
  }

  void FlushInTurn() { Seal(std::unique_lock(mutex_)); }

 private:
  struct Destination {
    std::string Url;
    std::string SessionId;
  };

  /// Makes a batch of the queued lines. It takes its destination now, which a later start then cannot change.
  void Seal(std::unique_lock<std::mutex> lock) {
    lastFlush_ = Elapsed();
    if (lines_.empty() || !destination_) return;
    batches_.push_back({destination_->Url, destination_->SessionId, ++logId_, std::exchange(lines_, {})});
    if (std::exchange(isPosting_, true)) return;
    lock.unlock();
    // Always through the queue: the thread that logs may itself be one of the pool's.
    Runtime::Current().Post(Context::Pool, [self = shared_from_this()] { PostInOrder(self).Forget(); });
  }

  static Task<> PostInOrder(std::shared_ptr<Outbox> self) {
    while (auto batch = self->TakeNextBatch()) co_await PostLogBatch(*std::move(batch));
  }

  std::optional<LogBatch> TakeNextBatch() {
    const std::scoped_lock lock(mutex_);
    isPosting_ = !batches_.empty();
    if (!isPosting_) return std::nullopt;
    LogBatch batch = std::move(batches_.front());
    batches_.pop_front();
    return batch;
  }

  std::mutex mutex_;  // Guards what follows.
  std::optional<Destination> destination_;
  std::deque<std::string> lines_;
  std::deque<LogBatch> batches_;
  TimeSpan lastFlush_ = Elapsed();
  std::int32_t logId_ = 0;
  bool isPosting_ = false;
};

LogCollector::LogCollector() : outbox_(std::make_shared<Outbox>()) {}

LogCollector::~LogCollector() {
  logcatListener_.reset();
  if (Runtime::TryCurrent()) Stop();
}

void LogCollector::Start(std::string serverPostURL, std::string sessionID) {
  Stop();
  outbox_->Address(std::move(serverPostURL), std::move(sessionID));
  if (!logcatListener_) logcatListener_.emplace();
  if (logcatListener_->canReadFromLogcat()) {
    logcatListener_->logMessageReceivedThreaded() += outbox_->SystemLogHandler();
    logcatListener_->Start();
  } else {
    console::OnLine() += outbox_->ConsoleHandler();
  }
}

void LogCollector::Stop() {
  if (logcatListener_) {
    logcatListener_->Stop();
    logcatListener_->logMessageReceivedThreaded() -= outbox_->SystemLogHandler();
  }
  console::OnLine() -= outbox_->ConsoleHandler();
  outbox_->FlushInTurn();
}

void LogCollector::Label(std::string_view text) { outbox_->Add(Stamped('L', text)); }
void LogCollector::ReceivedLog(std::string_view line) { outbox_->Receive(line); }

void LogCollector::ReceivedHostLog(std::string_view line, std::string_view stackTrace, LogType type) {
  outbox_->ReceiveFromConsole(line, stackTrace, type);
}

void LogCollector::Flush() { outbox_->FlushUnlessPosting(); }

}  // namespace CoreKit::Util
