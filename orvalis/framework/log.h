#pragma once

#include <cstdint>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/text/format.h"
#include "orvalis/base/time/date_time.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/ui/host/color.h"

namespace brinnet {

/// The game's log: a level in front of the console. A message is anything that `text::ToText` prints, and becomes text
/// only if its line is written.
class ORVALIS_API Log {
 public:
  enum class ELogLevel : std::int32_t { Info, Warning, Error, None };

  /// The lowest level that is written; `Info` at first.
  static ELogLevel LogLevel();
  static void SetLogLevel(ELogLevel level);

  static void Info(const auto& message) { Write(ELogLevel::Info, Orvalis::console::LogType::Info, message); }
  static void Warning(const auto& message) { Write(ELogLevel::Warning, Orvalis::console::LogType::Warning, message); }
  static void Error(const auto& message) { Write(ELogLevel::Error, Orvalis::console::LogType::Error, message); }

  /// `format` holds "{0}", "{1}" and so on.
  static void InfoF(std::string_view format, const auto&... arguments) {
    if (LogLevel() <= ELogLevel::Info) Orvalis::console::Info(Orvalis::text::Format(format, arguments...));
  }

  /// Wraps the message in a colour tag. The alpha is ignored.
  static void InfoColor(const auto& message, Orvalis::ui::Color color) {
    if (LogLevel() <= ELogLevel::Info) InfoF("<color=#{0}>{1}</color>", color.ToHexRgb(), message);
  }
  static void InfoBlue(const auto& message) { InfoColor(message, {0, 0, 1}); }
  static void InfoGreen(const auto& message) { InfoColor(message, {0, 1, 0}); }
  static void InfoRed(const auto& message) { InfoColor(message, {1, 0, 0}); }

 private:
  static void Write(ELogLevel level, Orvalis::console::LogType type, const auto& message) {
    if (LogLevel() <= level) Orvalis::console::Write(type, Orvalis::text::ToText(message));
  }
};

void LogInfo(const auto& message) { Log::Info(message); }
void LogInfoColor(const auto& message, Orvalis::ui::Color color) { Log::InfoColor(message, color); }
void LogInfoBlue(const auto& message) { Log::InfoBlue(message); }
void LogInfoGreen(const auto& message) { Log::InfoGreen(message); }
void LogInfoRed(const auto& message) { Log::InfoRed(message); }
void LogWarning(const auto& message) { Log::Warning(message); }
void LogError(const auto& message) { Log::Error(message); }

/// An info line that begins with the local time of day.
void LogInfoTime(const auto& message) {
  Log::InfoF("[{0}] : {1}", Orvalis::DateTime::Now().ToString("HH:mm:ss"), message);
}

}  // namespace brinnet
