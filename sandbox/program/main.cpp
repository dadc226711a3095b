#include <fmt/core.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <vector>

#include "orvalis/base/io/file.h"
#include "orvalis/base/time/clock.h"
#include "sandbox/connection/sandbox_process.h"
#include "sandbox/program/arguments.h"
#include "sandbox/program/stage.h"

namespace Orvalis::sandbox {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSettingsFile = "connection.json";

/// Blocked before any thread starts, so that every thread inherits the mask and only `sigwait` takes them.
sigset_t StopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

io::FolderLock LockData(const fs::path& data) {
  try {
    return io::FolderLock(data, kDataLockFile);
  } catch (const io::FolderInUseError&) {
    throw Error(fmt::format("another orvalis-sandbox serves '{}'", data.string()));
  }
}

void SetUp(Stage& stage, const ProgramOptions& options) {
  // Nobody reads a mailbox here, so a mailed link is followed as it is sent: an e-mail sign-up or reset completes.
  stage.Backend().Inboxes.FollowLinksAtOnce();
  if (!options.Patch.empty()) stage.PublishPatchFile(options.Version, options.Patch);
  if (!options.Content.empty()) stage.ServeContent(options.Content);
  if (!options.Rules.empty()) stage.PutRealNameRules(io::ReadTextFile(options.Rules));
  stage.Publish(options.Published);
  stage.PublishConsent(ConsentIn(options.Consent));
}

void Print(const ConnectionSettings& connection) {
  for (const auto& host : connection.Hosts) {
    fmt::print("{}:{} is served at 127.0.0.1:{}\n", host.Host, host.Port, host.LocalPort);
  }
  if (!connection.PatchUrl.empty()) fmt::print("The patch is at {}\n", connection.PatchUrl);
  if (!connection.ContentUrl.empty()) fmt::print("The content is at {}/\n", connection.ContentUrl);
}

int Serve(const ProgramOptions& options) {
  const sigset_t stop = StopSignals();
  const fs::path data = fs::absolute(options.Data);
  // Before anything in the folder is read or written: two programs on it would overwrite each other's accounts, and
  // the one that stops would mark the settings of the other stopped.
  const io::FolderLock lock = LockData(data);
  // Again, now that the folder exists: a link that led nowhere before may lead into it now.
  RequireSettingsApartFromData(options);
  const std::shared_ptr<Clock> clock = SystemClock();
  std::vector<fs::path> files{data / kSettingsFile};
  if (!options.Settings.empty()) files.push_back(fs::absolute(options.Settings));

  Stage stage(*clock, data, options.Game);
  SetUp(stage, options);
  ConnectionSettings connection = stage.Connection();
  for (const fs::path& file : files) connection.Write(file);
  Print(connection);
  fmt::print("{}{}\n", kReadyLine, files.back().string());
  std::fflush(stdout);

  int signal = 0;
  sigwait(&stop, &signal);
  // First, so that no game reads ports that are about to close.
  connection.Running = false;
  connection.Hosts.clear();
  for (const fs::path& file : files) connection.Write(file);
  fmt::print("orvalis-sandbox: stopped by {}\n", signal == SIGINT ? "SIGINT" : "SIGTERM");
  return 0;
}

}  // namespace
}  // namespace Orvalis::sandbox

int main(int argc, char** argv) {
  namespace sandbox = Orvalis::sandbox;
  std::signal(SIGPIPE, SIG_IGN);
  const auto refuse = [](const sandbox::UsageError& error) {
    fmt::print(stderr, "orvalis-sandbox: {}; --help lists the flags\n", error.what());
    return 2;
  };
  sandbox::ProgramOptions options;
  try {
    options = sandbox::ParseProgramOptions({argv + 1, argv + argc});
  } catch (const sandbox::UsageError& error) {
    return refuse(error);
  }
  if (options.Help) {
    fmt::print("{}", sandbox::ProgramUsage());
    return 0;
  }
  try {
    return sandbox::Serve(options);
  } catch (const sandbox::UsageError& error) {
    return refuse(error);
  } catch (const std::exception& error) {
    fmt::print(stderr, "orvalis-sandbox: cannot serve: {}\n", error.what());
    return 1;
  }
}
