/*
 * Keeps the skipped time across runs: the file holds the moment the clock had reached, in ticks,
 * and the constructor turns that back into an offset from the system's clock.
 */
#include "sample/skipping_clock.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "orvalis/base/io/file.h"

namespace Orvalis::sample {

SkippingClock::SkippingClock(std::filesystem::path file) : file_(std::move(file)) {
  std::error_code unreadable;
  if (!std::filesystem::is_regular_file(file_, unreadable)) return;
  const std::string text = io::ReadTextFile(file_);
  std::int64_t shown = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), shown);
  if (error != std::errc() || end != text.data() + text.size()) return;
  // If the file says 1000 and the system 940, the offset is 60; once the system is past 1000, it
  // is 0.
  skipped_ = std::max<std::int64_t>(0, shown - system_->UtcNow().Ticks());
}

void SkippingClock::Skip(TimeSpan span) {
  // Added first, since the time written below must include it.
  skipped_ += span.Ticks();
  std::filesystem::create_directories(file_.parent_path());
  // The calendar's setting is not kept: only what was skipped.
  io::ReplaceFile(file_, std::to_string(TrueUtcNow().Ticks()));
}

}  // namespace Orvalis::sample
