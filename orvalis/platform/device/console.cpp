#include "orvalis/platform/device/console.h"

#include <cstdio>
#include <string>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/error.h"
#include "orvalis/platform/device/device_host.h"

namespace Orvalis::console {
namespace {

struct Listeners {
  LineEvent OnLine;
};

void Print(LogType type, std::string_view message, std::string_view stack) {
  if (DeviceHost* host = device::TryHost()) return host->PrintLine(type, message, stack);

  // One write, so that the lines of two threads do not mix.
  std::string line = std::string(message) + '\n';
  if (!stack.empty()) line.append(stack).push_back('\n');
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void PrintHandlerFailure(const std::exception_ptr& error) { Print(LogType::Exception, Describe(error), {}); }

}  // namespace

void Write(LogType type, std::string_view message, std::string_view stack) {
  Print(type, message, stack);
  if (Runtime::TryCurrent()) OnLine().RaiseEach(PrintHandlerFailure, message, stack, type);
}

void Exception(const std::exception_ptr& error) { Write(LogType::Exception, Describe(error)); }
void Exception(const std::exception& error) { Write(LogType::Exception, Describe(error)); }

LineEvent& OnLine() { return Runtime::Current().Slot<Listeners>().OnLine; }

}  // namespace Orvalis::console
