#include "sample/library_log.h"

#include <cstdio>

#include "sandbox/device/device.h"

namespace Orvalis::sample {

std::string LibraryLog::Line::Text() const { return sandbox::ConsoleLine(Type, Message, Stack); }

LibraryLog::LibraryLog(std::filesystem::path file, bool echo) : file_(std::move(file)), echo_(echo) {}

void LibraryLog::Print(console::LogType type, std::string_view message, std::string_view stack) noexcept {
  try {
    const std::scoped_lock lock(mutex_);
    Line& line = latest_.emplace_back(++written_, type, std::string(message), std::string(stack));
    Write(line.Text());
    if (latest_.size() > kKept) latest_.pop_front();
  } catch (...) {
    // Short of memory, the line still reaches standard error as it is.
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
  }
}

// The file is made by the first line rather than at the start, so that a run that fails before the library says
// anything leaves nothing behind.
void LibraryLog::Write(const std::string& text) {
  if (!opened_) {
    opened_ = true;
    std::error_code ignored;
    std::filesystem::create_directories(file_.parent_path(), ignored);
    out_.open(file_, std::ios::trunc);
  }
  // Each line reaches the file at once, so that a run that is killed leaves all that it logged.
  if (out_) out_ << text << std::flush;
  if (echo_ || !out_) std::fwrite(text.data(), 1, text.size(), stderr);
}

std::uint64_t LibraryLog::NextNumber() const {
  const std::scoped_lock lock(mutex_);
  return written_ + 1;
}

std::vector<LibraryLog::Line> LibraryLog::Since(std::uint64_t first) const {
  const std::scoped_lock lock(mutex_);
  std::vector<Line> lines;
  for (const Line& line : latest_) {
    if (line.Number >= first) lines.push_back(line);
  }
  return lines;
}

}  // namespace Orvalis::sample
