/*
 * Compares the HTTP client with bare libcurl on small GETs from a sandbox server, one at a time
 * and 32 in flight, and measures how resident memory grows while a large body streams to a file.
 * Each comparison sets client tasks that draw on one shared count against a curl loop that makes
 * as many requests on reused handles. Both sides compare every small body with the expected text,
 * so a failed request throws instead of passing for a fast one.
 */
#include <curl/curl.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>

#include "bench/support/figures.h"
#include "orvalis/base/async/combine.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/base/http/client.h"
#include "orvalis/base/scope_exit.h"
#include "sandbox/server/server.h"

namespace Orvalis::bench {
namespace {

constexpr std::string_view kSmallBody = R"({"utcNow":"2024-03-04T04:00:00+00:00"})";

void Require(bool condition) {
  if (!condition) throw std::runtime_error("A request of the benchmark failed.");
}

struct SmallReplies {
  SmallReplies() {
    Server.StopRecording();
    Server.On("/small", sandbox::Reply::Json(std::string(kSmallBody)));
  }

  // Must stay above Url, whose initializer calls it: members are initialized in the order of their
  // declaration.
  sandbox::Server Server;
  const std::string Url = Server.Url("/small");
};

/// A reused easy handle that keeps the body, as any caller would.
class BareHandle {
 public:
  explicit BareHandle(const std::string& url) {
    // curl_easy_setopt is variadic and converts nothing, so the lambda has to become a function
    // pointer here. It returns the number of bytes it took, as any other number makes curl abort
    // the transfer.
    const curl_write_callback keep = [](char* bytes, std::size_t, std::size_t size, void* body) {
      static_cast<std::string*>(body)->append(bytes, size);
      return size;
    };
    curl_easy_setopt(Easy(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(Easy(), CURLOPT_PROXY, "");
    curl_easy_setopt(Easy(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(Easy(), CURLOPT_WRITEFUNCTION, keep);
    // curl keeps the addresses of the body and of this object, so a BareHandle must stay where it
    // was built. That is why the 32 handles sit behind unique_ptr in their vector.
    curl_easy_setopt(Easy(), CURLOPT_WRITEDATA, &body_);
    curl_easy_setopt(Easy(), CURLOPT_PRIVATE, this);
  }

  CURL* Easy() const { return easy_.get(); }

  // Throws on an empty or cut-off body, and clears a good one, as the next transfer on this handle
  // appends to the same string.
  void TakeBody() {
    Require(body_ == kSmallBody);
    body_.clear();
  }

 private:
  std::unique_ptr<CURL, void (*)(CURL*)> easy_{curl_easy_init(), curl_easy_cleanup};
  std::string body_;
};

// Starts every handle, then restarts each one that finishes while requests are left. With 32
// handles and a `count` of 100, 32 start at once, the first 68 to finish start again and the last
// 32 do not.
void RunBareMulti(CURLM* multi, const std::vector<std::unique_ptr<BareHandle>>& handles, std::int64_t count) {
  std::int64_t started = 0;
  const auto start = [&](const BareHandle& handle) {
    if (started++ < count) curl_multi_add_handle(multi, handle.Easy());
  };
  for (const auto& handle : handles) start(*handle);
  for (std::int64_t finished = 0; finished < count;) {
    int ignored = 0;
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    curl_multi_perform(multi, &ignored);
    for (; const CURLMsg* done = curl_multi_info_read(multi, &ignored); ++finished) {
      BareHandle* handle = nullptr;
      curl_easy_getinfo(done->easy_handle, CURLINFO_PRIVATE, &handle);
      // `done` may not be read after this call, so the owner is fetched from the easy handle
      // before it. A handle must also leave the multi before it can be added again.
      curl_multi_remove_handle(multi, handle->Easy());
      handle->TakeBody();
      start(*handle);
    }
  }
}

// The coroutine's frame owns `url`, but `client` and `left` are only borrowed and must outlive the
// task.
Task<> GetWhileAnyLeft(http::Client* client, std::string url, std::atomic<std::int64_t>* left) {
  co_await SwitchTo(Context::Pool);
  // One atomic step claims one request, so the callers together make exactly `count` of them. Each
  // caller's last, failing step takes the counter one below zero.
  while ((*left)-- > 0) {
    http::Response reply = co_await client->Get(url);
    Require(AsText(co_await reply.ReadAll()) == kSmallBody);
  }
}

Loop ClientLoop(http::Client& client, const std::string& url, int inFlight) {
  return [&client, url, inFlight](std::int64_t count) {
    std::atomic<std::int64_t> left = count;
    std::vector<Task<>> callers;
    callers.reserve(inFlight);
    for (int i = 0; i < inFlight; ++i) callers.push_back(GetWhileAnyLeft(&client, url, &left));
    // Waiting here keeps `left` alive for the tasks that point to it.
    WhenAll(std::move(callers)).Wait();
  };
}

ORVALIS_BENCH(SmallGetOneAtATime) {
  const SmallReplies backend;
  const Runtime runtime;
  http::Client client;
  BareHandle bare(backend.Url);
  const Loop baseline = [&](std::int64_t count) {
    while (count-- > 0) {
      curl_easy_perform(bare.Easy());
      bare.TakeBody();
    }
  };
  Report("Small GET, one at a time, over a bare easy handle", Ratio(ClientLoop(client, backend.Url, 1), baseline), 1.6,
         "x");
}

ORVALIS_BENCH(SmallGetsInFlight) {
  constexpr int kInFlight = 32;
  const SmallReplies backend;
  const Runtime runtime;
  http::Client client;
  const std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> multi(curl_multi_init(), curl_multi_cleanup);
  curl_multi_setopt(multi.get(), CURLMOPT_MAXCONNECTS, long{kInFlight});
  std::vector<std::unique_ptr<BareHandle>> handles;
  handles.reserve(kInFlight);
  for (int i = 0; i < kInFlight; ++i) handles.push_back(std::make_unique<BareHandle>(backend.Url));
  const Loop baseline = [&](std::int64_t count) { RunBareMulti(multi.get(), handles, count); };
  Report("Small GET, 32 in flight, over a bare multi loop", Ratio(ClientLoop(client, backend.Url, kInFlight), baseline),
         1.25, "x");
}

ORVALIS_BENCH(StreamingToAFile) {
  constexpr std::size_t kPiece = 64 * 1024;
  constexpr std::size_t kSize = 256 * 1024 * 1024;
  sandbox::Server server;
  // 4,096 pieces of 64 KiB make up the 256 MiB, so the server is not handed a string of that size.
  server.On("/large", sandbox::Reply::Binary(std::string(kPiece, 'x')).Repeated(kSize / kPiece));
  const auto file = std::filesystem::temp_directory_path() / ("orvalis-bench-" + std::to_string(getpid()));
  const ScopeExit remove([&] { std::filesystem::remove(file); });
  const Runtime runtime;

  const double growth =
      ResidentGrowth([&] { http::Client().Open(http::Request::Get(server.Url("/large"))).Wait().SaveTo(file).Wait(); });
  Require(std::filesystem::file_size(file) == kSize);
  Report("Resident growth while streaming 256 MiB to a file", growth, 8, "MiB");
}

}  // namespace
}  // namespace Orvalis::bench
