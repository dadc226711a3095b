/*
 * Measures two side effects of background transfers: how much a log call slows down while its
 * endpoint hangs, and how many threads a folder sync adds. The log bench runs a hanging and an
 * answering TLS server in this process and compares the same calls against each. The sync bench
 * forks its content server instead, because it counts the threads of its own process. There the
 * server has to be created before the device and its runtime.
 */
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "bench/support/figures.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/base/http/network.h"
#include "orvalis/native_bridge/logs/log_collector.h"
#include "orvalis/native_bridge/transfer/file_sync.h"
#include "sandbox/backend/content_folder.h"
#include "sandbox/backend/log_endpoint.h"
#include "sandbox/device/device.h"
#include "sandbox/server/authority.h"

namespace Orvalis::bench {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr std::size_t kFiles = 1000;

// The text completes a sentence: "fork" gives "The benchmark could not fork."
void Require(bool condition, const char* what) {
  if (!condition) throw std::runtime_error(std::string("The benchmark could not ") + what + ".");
}

/// A runtime on a device that prints nothing, in a folder that goes with it.
class QuietDevice {
 public:
  QuietDevice() {
    // The runtime is a member, so it is already up when the device is installed.
    sandbox::Device::Install(root_, [](auto...) {});
  }
  ~QuietDevice() { fs::remove_all(root_); }

 private:
  const fs::path root_ = fs::temp_directory_path() / ("orvalis-bench-" + std::to_string(getpid()));
  const Runtime runtime_;
};

/// Serves "/data" from a process of its own, so that the server's threads are not counted. It forks, so no other
/// thread may run yet.
class ContentServerProcess {
 public:
  ContentServerProcess() {
    std::array<int, 2> ends{};
    Require(socketpair(AF_UNIX, SOCK_STREAM, 0, ends.data()) == 0 && (child_ = fork()) >= 0, "fork");
    // The comparison picks the index. The child keeps ends[1] and closes ends[0], the parent does
    // the reverse. Each must drop the other's end, or the child would never see the end of the
    // stream.
    line_ = ends[child_ == 0];
    close(ends[child_ != 0]);
    // The child never gets past this call, so what follows runs in the parent alone.
    if (child_ == 0) Serve();
    // Blocks until the child has sent its port, and fails if the child ended without doing so.
    Require(read(line_, &port_, sizeof port_) > 0, "start the server");
  }
  ~ContentServerProcess() {
    // Closing comes before waiting: it ends the child's last read with 0 and so lets it exit. The
    // other way round, both processes would wait for each other.
    close(line_);
    waitpid(child_, nullptr, 0);
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  [[noreturn]] void Serve() {
    sandbox::Server server;
    sandbox::ContentFolder folder(server, "/data");
    for (std::size_t i = 0; i < kFiles; ++i) folder.Put(std::to_string(i), std::string(4096, 'x'));
    // Sent only after the files are in place, so a parent that knows the port can request them at
    // once. The child then leaves through _exit, which skips the exit handlers it inherited.
    port_ = server.Port();
    // The read lasts until the parent closes its end.
    _exit(write(line_, &port_, sizeof port_) > 0 && read(line_, &port_, 1) == 0 ? 0 : 1);
  }

  pid_t child_ = 0;
  int line_ = -1;
  std::uint16_t port_ = 0;
};

// Linux lists one entry per thread of the process in this folder.
std::ptrdiff_t ThreadCount() { return std::distance(fs::directory_iterator("/proc/self/task"), {}); }

ORVALIS_BENCH(LogCallWhileTheEndpointHangs) {
  const QuietDevice device;
  // The collector posts only over TLS.
  const sandbox::Authority root;
  http::SetTrustRoots(root.Pem());
  const sandbox::Identity identity = root.Issue({"127.0.0.1"});
  std::array<sandbox::Server, 2> servers{sandbox::Server(identity), sandbox::Server(identity)};
  const sandbox::LogEndpoint hanging(servers[0]);
  const sandbox::LogEndpoint answering(servers[1]);
  servers[0].On(sandbox::LogEndpoint::kPath, sandbox::Reply{}.With(sandbox::Fault::StallBeforeHeaders));
  // Only the answering server stops recording; the posts to the other one are looked at in the
  // end.
  servers[1].StopRecording();

  const auto logTo = [](std::string url) -> Loop {
    // The url is captured by value because the returned loop outlives the parameter.
    return [url](std::int64_t count) {
      CoreKit::Util::LogCollector collector;
      collector.Start(url, "session");
      while (count-- > 0) console::Info("The player has entered the third room of the second level.");
    };
  };
  Report("A log call while the endpoint hangs, over one while it answers",
         Ratio(logTo(hanging.Url()), logTo(answering.Url())), 1.5, "x");
  // Had nothing been posted there, the ratio would have compared two idle collectors.
  Require(!hanging.Posts().empty(), "reach the hanging endpoint");
}

ORVALIS_BENCH(ThreadsOfASync) {
  const ContentServerProcess server;
  const QuietDevice device;

  // Taken once the runtime exists, so that the threads it has started by now are not blamed on the
  // sync.
  const std::ptrdiff_t before = ThreadCount();
  std::ptrdiff_t peak = before;
  const auto sync = CoreKit::Util::FileSync::Refresh(server.Url(), "data");
  // The peak is sampled every 200 microseconds, so a thread that lives for less than that can go
  // unseen.
  for (; !sync.IsDone(); std::this_thread::sleep_for(200us)) peak = std::max(peak, ThreadCount());
  Require(sync.Wait().size() == kFiles, "download every file");
  Report("Threads added by syncing a folder of 1,000 files", static_cast<double>(peak - before), 16);
}

}  // namespace
}  // namespace Orvalis::bench
