#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "orvalis/platform/device/console.h"

namespace Orvalis::test {

/// Collects console lines from any thread: `EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("damaged")))`.
class ConsoleLog {
 public:
  ConsoleLog() = default;
  ConsoleLog(const ConsoleLog&) = delete;
  ConsoleLog& operator=(const ConsoleLog&) = delete;

  /// Prints the lines if the running test has failed.
  ~ConsoleLog();

  void Add(console::LogType type, std::string_view message);
  void Clear();

  std::vector<std::string> Lines() const;
  std::vector<std::string> Lines(console::LogType type) const;
  std::vector<std::string> Infos() const { return Lines(console::LogType::Info); }
  std::vector<std::string> Warnings() const { return Lines(console::LogType::Warning); }
  /// Errors, assertions and exceptions.
  std::vector<std::string> Errors() const;

  /// Whether any line holds `part`.
  bool Contains(std::string_view part) const;

 private:
  struct Line {
    console::LogType Type;
    std::string Message;
  };

  std::vector<std::string> Select(const auto& isWanted) const;

  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

}  // namespace Orvalis::test
