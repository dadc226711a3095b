#include "orvalis/base/http/transport/internal/connection_pool.h"

#include <curl/curl.h>

#include <algorithm>

#include "orvalis/base/error.h"

namespace Orvalis::http::transport {
namespace {

constexpr std::size_t kMaxIdle = 64;

int ActionFor(const pollfd& socket) {
  // A hang-up or an error counts as readable: what the server sent before it must still be read.
  return (socket.revents & ~POLLOUT ? CURL_CSELECT_IN : 0) | (socket.revents & POLLOUT ? CURL_CSELECT_OUT : 0);
}

}  // namespace

ConnectionPool::ConnectionPool() : multi_(curl_multi_init()) {
  if (!multi_) throw std::bad_alloc();
  const curl_socket_callback onSocket = [](CURL*, curl_socket_t socket, int interest, void* self, void*) {
    static_cast<ConnectionPool*>(self)->Watch(socket, interest);
    return 0;
  };
  const curl_multi_timer_callback onTimer = [](CURLM*, long milliseconds, void* self) {
    static_cast<ConnectionPool*>(self)->wakeTime_ =
        milliseconds < 0 ? Instant::max() : Instant::clock::now() + std::chrono::milliseconds(milliseconds);
    return 0;
  };
  curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, onSocket);
  curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
  curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, onTimer);
  curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
  curl_multi_setopt(multi_, CURLMOPT_MAXCONNECTS, long{kMaxIdle});
}

ConnectionPool::~ConnectionPool() {
  while (!running_.empty()) Abort(*running_.begin()->second.Transfer, std::make_exception_ptr(CancelledError()));
  ReleaseFinished();
  curl_multi_cleanup(multi_);
}

void ConnectionPool::Start(const std::shared_ptr<Transfer>& transfer) {
  if (idleHandles_.empty()) idleHandles_.push_back(Transfer::NewHandle());
  CURL* const easy = idleHandles_.back().get();
  running_.emplace(transfer.get(), Running{transfer, std::move(idleHandles_.back())});
  idleHandles_.pop_back();

  transfer->Attach(easy);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
  if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
    transfer->Finish(CURLE_FAILED_INIT);
    Retire(*transfer, false);
  }
}

void ConnectionPool::Resume(Transfer& transfer) {
  const auto entry = running_.find(&transfer);
  if (entry == running_.end()) return;
  if (const CURLcode code = curl_easy_pause(entry->second.Easy.get(), CURLPAUSE_CONT); code != CURLE_OK) {
    transfer.Finish(code);
    Retire(transfer, false);
  }
}

void ConnectionPool::Abort(Transfer& transfer, std::exception_ptr reason) {
  if (!running_.contains(&transfer)) return;
  transfer.Pipe().Close(std::move(reason));
  Retire(transfer, false);
}

void ConnectionPool::Retire(Transfer& transfer, bool keepHandle) {
  Running ended = std::move(running_.extract(&transfer).mapped());
  retired_.push_back(ended.Transfer);
  Release(std::move(ended), keepHandle);
}

void ConnectionPool::Release(Running ended, bool keepHandle) {
  curl_multi_remove_handle(multi_, ended.Easy.get());
  ended.Transfer->Detach(ended.Easy.get());
  if (keepHandle && idleHandles_.size() < kMaxIdle) idleHandles_.push_back(std::move(ended.Easy));
}

void ConnectionPool::ReleaseFinished() {
  for (auto& [ended, keepHandle] : finished_) Release(std::move(ended), keepHandle);
  finished_.clear();
}

void ConnectionPool::Watch(int socket, int interest) {
  socketsChanged_ = true;
  std::erase_if(sockets_, [&](const pollfd& watched) { return watched.fd == socket; });
  if (interest == CURL_POLL_REMOVE) return;
  const int events = (interest & CURL_POLL_IN ? POLLIN : 0) | (interest & CURL_POLL_OUT ? POLLOUT : 0);
  sockets_.push_back({.fd = socket, .events = static_cast<short>(events)});
}

void ConnectionPool::NoteReady(std::span<const pollfd> polled) {
  std::ranges::copy_if(polled, std::back_inserter(ready_), &pollfd::revents);
}

void ConnectionPool::Advance(Wakeups& wakeups) {
  int stillRunning = 0;
  for (const pollfd& socket : ready_) curl_multi_socket_action(multi_, socket.fd, ActionFor(socket), &stillRunning);
  ready_.clear();
  if (wakeTime_ <= Instant::clock::now()) {
    wakeTime_ = Instant::max();
    curl_multi_socket_action(multi_, CURL_SOCKET_TIMEOUT, 0, &stillRunning);
  }
  CollectFinished();

  for (const auto& transfer : retired_) transfer->Pipe().Notify(wakeups);
  retired_.clear();
  for (const auto& [key, running] : running_) {
    if (ReplyPipe& pipe = running.Transfer->Pipe(); pipe.IsStreamed()) pipe.Notify(wakeups);
  }
}

void ConnectionPool::CollectFinished() {
  int queued = 0;
  while (const CURLMsg* done = curl_multi_info_read(multi_, &queued)) {
    void* owner = nullptr;
    curl_easy_getinfo(done->easy_handle, CURLINFO_PRIVATE, &owner);
    Transfer& transfer = *static_cast<Transfer*>(owner);
    const CURLcode code = done->data.result;
    long systemError = 0;
    curl_easy_getinfo(done->easy_handle, CURLINFO_OS_ERRNO, &systemError);
    transfer.Finish(code, static_cast<int>(systemError));
    // curl is done with the handle, which can therefore leave the multi handle after the reader is on its way.
    Running ended = std::move(running_.extract(&transfer).mapped());
    retired_.push_back(ended.Transfer);
    finished_.push_back({std::move(ended), code == CURLE_OK && transfer.LeavesHandleReusable()});
  }
}

}  // namespace Orvalis::http::transport
