#include "tests/support/console_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "orvalis/base/text/strings.h"

namespace Orvalis::test {

using console::LogType;

std::vector<std::string> ConsoleLog::Select(const auto& isWanted) const {
  const std::scoped_lock lock(mutex_);
  std::vector<std::string> messages;
  for (const Line& line : lines_) {
    if (isWanted(line.Type)) messages.push_back(line.Message);
  }
  return messages;
}

ConsoleLog::~ConsoleLog() {
  if (!testing::Test::HasFailure()) return;
  for (const Line& line : lines_) std::printf("[ console  ] %s\n", line.Message.c_str());
}

void ConsoleLog::Add(LogType type, std::string_view message) {
  const std::scoped_lock lock(mutex_);
  lines_.push_back({type, std::string(message)});
}

void ConsoleLog::Clear() {
  const std::scoped_lock lock(mutex_);
  lines_.clear();
}

std::vector<std::string> ConsoleLog::Lines() const {
  return Select([](LogType) { return true; });
}

std::vector<std::string> ConsoleLog::Lines(LogType type) const {
  return Select([type](LogType other) { return other == type; });
}

std::vector<std::string> ConsoleLog::Errors() const {
  return Select([](LogType type) { return type != LogType::Info && type != LogType::Warning; });
}

bool ConsoleLog::Contains(std::string_view part) const {
  return std::ranges::any_of(Lines(), [part](const std::string& line) { return text::Contains(line, part); });
}

}  // namespace Orvalis::test
