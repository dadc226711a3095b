#pragma once

#include <array>
#include <exception>
#include <memory>

#include "orvalis/base/http/request.h"
#include "orvalis/base/http/transport/internal/head.h"
#include "orvalis/base/http/transport/internal/profile.h"
#include "orvalis/base/http/transport/internal/reply_pipe.h"
#include "orvalis/base/http/transport/internal/route.h"

struct curl_slist;

namespace Orvalis::http::transport {

/// A request whose URL and headers are final.
struct Message {
  http::Method Method;
  Uri Url;
  http::Headers Headers;
  /// Null for a GET.
  std::shared_ptr<const Bytes> Body;
  /// What the request said of itself; its credentials' headers count too.
  bool CarriesSecrets = false;
};

/// Owns one of curl's easy handles.
using EasyHandle = std::unique_ptr<void, void (*)(void*)>;

/// One request on the wire and its reply. Apart from `Pipe`, it belongs to the I/O loop once it is started.
///
/// Its pipe closes with neither head nor error when the route asks for an address and a new connection is needed.
class Transfer {
 public:
  Transfer(const Message& message, Route route, std::shared_ptr<const Profile> profile, Delivery delivery);

  const std::shared_ptr<const Profile>& GetProfile() const { return profile_; }
  ReplyPipe& Pipe() { return pipe_; }

  /// A handle with the options that all transfers have in common. Throws `std::bad_alloc`.
  static EasyHandle NewHandle();

  /// Sets up `easy`, which may have served another transfer, for this one.
  void Attach(void* easy);
  /// Leaves nothing in `easy` that curl would touch after this object has ended.
  void Detach(void* easy);
  /// False if `Attach` gives the handle state that the next transfer must not inherit.
  bool LeavesHandleReusable() const { return !resolve_; }

  /// Closes the pipe with the outcome that curl's result code stands for. `systemError` is the system's error number of
  /// the last attempt to connect, or 0.
  void Finish(int code, int systemError = 0);

 private:
  struct Callbacks;
  struct FreeList {
    void operator()(curl_slist* list) const;
  };
  using List = std::unique_ptr<curl_slist, FreeList>;

  static void Append(List& list, const std::string& line);
  static List HeaderLines(const Message& message);
  std::exception_ptr OutcomeOf(int code, int systemError) const;

  const std::shared_ptr<const Profile> profile_;
  const Route route_;
  const Method method_;
  const std::shared_ptr<const Bytes> body_;
  const std::size_t bodyLimit_;
  List headers_;
  List connectTo_;
  List resolve_;
  std::shared_ptr<void> privateDnsCache_;

  TlsCheck tls_;
  HeadCollector head_;
  ReplyPipe pipe_;
  std::size_t received_ = 0;
  bool tooLarge_ = false;
  bool wantsAddress_ = false;
  std::array<char, 256> errorText_{};
};

/// The failure of a reply that does not fit in memory.
std::exception_ptr TooLargeError();

}  // namespace Orvalis::http::transport
