#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "orvalis/platform/device/console.h"

namespace Orvalis::sample {

/// Where the library's console lines go, so that they do not bury what the sample prints: into a file, which the run's
/// first line starts afresh, and with `echo` to standard error as well. While the file cannot be written, its lines go
/// to standard error instead. The latest lines are kept, so that a failure can be told beside those that explain it.
/// Safe from any thread.
class LibraryLog {
 public:
  struct Line {
    /// From 1, in the order of writing.
    std::uint64_t Number = 0;
    console::LogType Type = console::LogType::Info;
    std::string Message;
    std::string Stack;

    /// As the file holds it: "[warning] message", then the stack, each ended by a newline.
    std::string Text() const;
  };

  /// How many of the latest lines are kept.
  static constexpr std::size_t kKept = 1000;

  LibraryLog(std::filesystem::path file, bool echo);

  const std::filesystem::path& File() const { return file_; }

  /// What the device prints with.
  void Print(console::LogType type, std::string_view message, std::string_view stack) noexcept;

  /// The number that the next line will have.
  std::uint64_t NextNumber() const;
  /// The kept lines from number `first` on, oldest first.
  std::vector<Line> Since(std::uint64_t first) const;

 private:
  void Write(const std::string& text);

  const std::filesystem::path file_;
  const bool echo_;

  mutable std::mutex mutex_;  // Guards what follows.
  std::ofstream out_;
  bool opened_ = false;
  std::uint64_t written_ = 0;
  std::deque<Line> latest_;
};

}  // namespace Orvalis::sample
