#pragma once

#include <exception>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/async/event.h"

/// The application's log. Safe from any thread. The `DeviceHost` prints the lines; until there is one, and without a
/// runtime, they go to standard error.
namespace Orvalis::console {

enum class ORVALIS_API LogType { Error, Assertion, Warning, Info, Exception };

/// Prints a line and raises `OnLine`. `stack` says where it came from, if the caller knows.
ORVALIS_API void Write(LogType type, std::string_view message, std::string_view stack = {});

inline void Info(std::string_view message) { Write(LogType::Info, message); }
inline void Warning(std::string_view message) { Write(LogType::Warning, message); }
inline void Error(std::string_view message) { Write(LogType::Error, message); }
inline void Assertion(std::string_view message) { Write(LogType::Assertion, message); }

/// Writes the failure's type and message, and those of its causes.
ORVALIS_API void Exception(const std::exception_ptr& error);
ORVALIS_API void Exception(const std::exception& error);

using LineEvent = Event<void(std::string_view message, std::string_view stack, LogType type)>;

/// Raised for every line, on the thread that writes it and under no lock, so a handler may write lines itself. What a
/// handler throws is printed, and reaches neither the writer nor the handlers.
ORVALIS_API LineEvent& OnLine();

}  // namespace Orvalis::console
