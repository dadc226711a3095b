#include "sample/skipping_clock.h"

#include <charconv>
#include <string>

#include "orvalis/base/io/file.h"

namespace Orvalis::sample {

SkippingClock::SkippingClock(std::filesystem::path file) : file_(std::move(file)) {
  std::error_code unreadable;
  if (!std::filesystem::is_regular_file(file_, unreadable)) return;
  const std::string text = io::ReadTextFile(file_);
  std::int64_t ticks = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
  if (error == std::errc() && end == text.data() + text.size() && ticks > 0) skipped_ = ticks;
}

void SkippingClock::Skip(TimeSpan span) {
  skipped_ += span.Ticks();
  std::filesystem::create_directories(file_.parent_path());
  io::ReplaceFile(file_, std::to_string(skipped_.load()));
}

}  // namespace Orvalis::sample
