#include "orvalis/native_bridge/logs/internal/log_cache.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "orvalis/base/async/timer.h"
#include "orvalis/base/crypto/base64.h"
#include "orvalis/base/io/file.h"
#include "orvalis/base/text/format.h"
#include "orvalis/base/text/unicode.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/platform/scene/engine.h"

namespace CoreKit::Util {
namespace {

using namespace Orvalis;
namespace fs = std::filesystem;

// With no pause at all the writer would spin.
constexpr std::int32_t kShortestIntervalMilliseconds = 10;

fs::path LogPath() { return device::PersistentFolder() / "mt"; }
fs::path BackupPath() { return device::PersistentFolder() / "mt_last"; }

}  // namespace

void LogCache::Start(std::int32_t intervalMilliseconds, std::int64_t sizeLimit) {
  intervalMilliseconds_ = std::max(intervalMilliseconds, kShortestIntervalMilliseconds);
  sizeLimit_ = sizeLimit;
  if (writer_) return console::Info("[MT] LogCache Has Enabled");

  try {
    // A link in the place of the log is moved aside as it stands; nothing is ever written through one.
    const fs::file_status found = fs::symlink_status(LogPath());
    if (fs::is_regular_file(found) || fs::is_symlink(found)) fs::rename(LogPath(), BackupPath());
  } catch (const std::exception& error) {
    return console::Exception(error);
  }
  console::OnLine() += Listener();
  stop_ = {};
  writer_ = WriteUntilStopped(shared_from_this(), stop_.get_token());
}

void LogCache::Stop() {
  if (!writer_) return;
  console::OnLine() -= Listener();
  stop_.request_stop();
  try {
    std::exchange(writer_, std::nullopt)->Wait();
  } catch (const CancelledError&) {
    // The runtime is ending, and takes the writer with it.
  }
}

void LogCache::Clear() {
  Stop();
  try {
    fs::remove(LogPath());
    fs::remove(BackupPath());
  } catch (const std::exception& error) {
    console::Warning(text::Format("Exception occurred when trying to clear log cache: {0}", error.what()));
  }
}

Task<> LogCache::WriteUntilStopped(std::shared_ptr<LogCache> self, std::stop_token stop) {
  co_await SwitchTo(Context::Pool);
  try {
    while (!stop.stop_requested() && !self->isFull_) {
      self->WriteBatch();
      if (!self->isFull_) co_await Delay(TimeSpan::FromMilliseconds(self->intervalMilliseconds_.load()), stop);
    }
  } catch (const CancelledError&) {
    console::Warning("[MT] Waiting cancelled.");
  } catch (const std::exception& error) {
    console::Warning("[MT] Write operation cancelled." + Describe(error));
  }
  // With nobody to write them, lines would only pile up.
  console::OnLine() -= self->Listener();
}

console::LineEvent::Handler LogCache::Listener() { return {weak_from_this(), &LogCache::HandleLog}; }

void LogCache::HandleLog(std::string_view logString, std::string_view stackTrace, console::LogType) {
  if (!Engine::IsRunning()) return;
  const std::scoped_lock lock(mutex_);
  lines_.append(logString).append("\n").append(stackTrace).append("\n");
}

std::string LogCache::TakeLines() {
  const std::scoped_lock lock(mutex_);
  return std::exchange(lines_, {});
}

void LogCache::WriteBatch() {
  const std::string batch = TakeLines();
  const auto size = static_cast<std::int64_t>(text::Utf16Length(batch) * sizeof(char16_t));
  if (const std::int64_t limit = sizeLimit_; writtenSize_ + size >= limit) {
    isFull_ = true;
    console::Info(text::Format("[MT] Has Cache Limit.hasCacheCount:{0}log.Length:{1}MAX_LOG_SIZE:{2}", writtenSize_,
                               size, limit));
  } else if (!batch.empty()) {
    io::AppendToFile(LogPath(), crypto::EncodeBase64(AsBytes(batch)));
    writtenSize_ += size;
  }
}

}  // namespace CoreKit::Util
