#pragma once

#include <filesystem>
#include <memory>

#include "sandbox/device/device.h"
#include "tests/support/console_log.h"

namespace Orvalis::test {

/// Gives the runtime a sandbox device below `root` that prints to `log`.
inline std::shared_ptr<sandbox::Device> InstallDevice(const std::filesystem::path& root,
                                                      std::shared_ptr<ConsoleLog> log) {
  return sandbox::Device::Install(root, [log = std::move(log)](console::LogType type, std::string_view message,
                                                               std::string_view) { log->Add(type, message); });
}

}  // namespace Orvalis::test
