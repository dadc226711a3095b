#include "orvalis/base/http/transport/internal/transfer.h"

#include <curl/curl.h>

#include <limits>
#include <system_error>

#include "orvalis/base/http/errors.h"
#include "orvalis/base/text/ascii.h"

namespace Orvalis::http::transport {
namespace {

TransportFailure KindOf(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return TransportFailure::Resolve;
    case CURLE_COULDNT_CONNECT:
      return TransportFailure::Connect;
    case CURLE_SEND_ERROR:
    case CURLE_SEND_FAIL_REWIND:
      return TransportFailure::Send;
    case CURLE_RECV_ERROR:
      return TransportFailure::Receive;
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
      return TransportFailure::Closed;
    case CURLE_OPERATION_TIMEDOUT:
      return TransportFailure::Timeout;
    case CURLE_PEER_FAILED_VERIFICATION:
      return TransportFailure::Trust;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_WEIRD_SERVER_REPLY:
      return TransportFailure::Protocol;
    default:
      return TransportFailure::Other;
  }
}

}  // namespace

/// What curl calls. Nothing here may throw, or wake the reader.
struct Transfer::Callbacks {
  static std::size_t Header(char* line, std::size_t, std::size_t size, void* transfer) noexcept {
    Transfer& self = *static_cast<Transfer*>(transfer);
    const HeadCollector::Step step = self.head_.Add({line, size});
    if (step == HeadCollector::Step::Complete) self.pipe_.SetHead(self.head_.Take());
    self.tooLarge_ = step == HeadCollector::Step::TooLarge;
    return self.tooLarge_ ? 0 : size;
  }

  static std::size_t Body(char* bytes, std::size_t, std::size_t size, void* transfer) noexcept {
    Transfer& self = *static_cast<Transfer*>(transfer);
    self.tooLarge_ = size > self.bodyLimit_ - self.received_;
    if (self.tooLarge_ || !self.head_.IsComplete()) return 0;
    if (!self.pipe_.Write(AsBytes({bytes, size}))) return CURL_WRITEFUNC_PAUSE;
    self.received_ += size;
    return size;
  }

  static CURLcode TlsContext(CURL*, void* context, void* transfer) noexcept {
    const bool installed = static_cast<Transfer*>(transfer)->tls_.Install(static_cast<ssl_ctx_st*>(context));
    return installed ? CURLE_OK : CURLE_SSL_CONNECT_ERROR;
  }

  // The only sign that curl gives of needing a new connection. It cannot wait here, so the transfer gives up.
  static int ResolverStart(void*, void*, void* transfer) noexcept {
    Transfer& self = *static_cast<Transfer*>(transfer);
    self.wantsAddress_ = self.route_.AsksForAddress;
    return self.wantsAddress_ ? 1 : 0;
  }
};

Transfer::Transfer(const Message& message, Route route, std::shared_ptr<const Profile> profile, Delivery delivery)
    : profile_(std::move(profile)),
      route_(std::move(route)),
      method_(message.Method),
      body_(message.Body),
      bodyLimit_(delivery == Delivery::Whole ? profile_->Options->MaxBodySize
                                             : std::numeric_limits<std::size_t>::max()),
      headers_(HeaderLines(message)),
      tls_(route_.Server.Host, *profile_->Network->Roots, profile_->Validator()),
      pipe_(delivery) {
  if (route_.Target != route_.Server) Append(connectTo_, "::" + route_.Target.ToString());
  if (!route_.AsksForAddress && !route_.Address.empty()) {
    Append(resolve_, route_.Target.ToString() + ':' + Bracketed(route_.Address));
    // In the pool's cache the entry would also answer for other new connections, which must ask for themselves.
    privateDnsCache_.reset(curl_share_init(), curl_share_cleanup);
    curl_share_setopt(privateDnsCache_.get(), CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
  }
}

void Transfer::FreeList::operator()(curl_slist* list) const { curl_slist_free_all(list); }

void Transfer::Append(List& list, const std::string& line) {
  curl_slist* const first = curl_slist_append(list.get(), line.c_str());
  if (!first) throw std::bad_alloc();
  if (!list) list.reset(first);
}

Transfer::List Transfer::HeaderLines(const Message& message) {
  // To curl, "Name;" is an empty value, and "Name:" leaves out a header that it would add of its own accord.
  List lines;
  for (const auto& [name, value] : message.Headers) {
    if (text::EqualsIgnoreCase(name, "Content-Length") || text::EqualsIgnoreCase(name, "Transfer-Encoding")) continue;
    std::string line = name + (value.empty() ? ";" : ": ");
    Append(lines, line += value);
  }
  const auto suppress = [&](const std::string& name) {
    if (!message.Headers.Contains(name)) Append(lines, name + ':');
  };
  suppress("Accept");
  if (message.Body) {
    suppress("Content-Type");
    suppress("Expect");
  }
  return lines;
}

EasyHandle Transfer::NewHandle() {
  static_assert(sizeof errorText_ >= CURL_ERROR_SIZE);
  EasyHandle handle(curl_easy_init(), curl_easy_cleanup);
  if (!handle) throw std::bad_alloc();
  const auto set = [&](CURLoption option, auto value) { curl_easy_setopt(handle.get(), option, value); };
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1});
  set(CURLOPT_PATH_AS_IS, 1L);
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_QUICK_EXIT, 1L);  // Or a cancellation would hold up the I/O loop until a slow look-up returns.
  set(CURLOPT_NOPROXY, "");
  set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  set(CURLOPT_SSL_SESSIONID_CACHE, 0L);  // A resumed session shows no certificate to the validator.
  set(CURLOPT_CAINFO, nullptr);          // The roots come from `TlsCheck`.
  set(CURLOPT_CAPATH, nullptr);
  set(CURLOPT_HEADERFUNCTION, &Callbacks::Header);
  set(CURLOPT_WRITEFUNCTION, &Callbacks::Body);
  set(CURLOPT_SSL_CTX_FUNCTION, &Callbacks::TlsContext);
  set(CURLOPT_RESOLVER_START_FUNCTION, &Callbacks::ResolverStart);
  return handle;
}

void Transfer::Attach(void* easy) {
  const auto set = [&](CURLoption option, auto value) { curl_easy_setopt(easy, option, value); };
  for (const auto option : {CURLOPT_HEADERDATA, CURLOPT_WRITEDATA, CURLOPT_SSL_CTX_DATA, CURLOPT_RESOLVER_START_DATA}) {
    set(option, this);
  }
  set(CURLOPT_ERRORBUFFER, errorText_.data());
  set(CURLOPT_URL, route_.Url.c_str());
  set(CURLOPT_PROXY, route_.Proxy.c_str());
  set(CURLOPT_CONNECT_TO, connectTo_.get());
  set(CURLOPT_DNS_CACHE_TIMEOUT, profile_->Options->ChooseAddress ? 0L : 60L);
  if (resolve_) {
    set(CURLOPT_SHARE, privateDnsCache_.get());
    set(CURLOPT_RESOLVE, resolve_.get());
  }

  set(CURLOPT_HTTPHEADER, headers_.get());
  set(CURLOPT_CUSTOMREQUEST, method_ == Method::Put ? "PUT" : nullptr);
  if (body_) {
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_->size()));
    set(CURLOPT_POSTFIELDS, body_->empty() ? "" : AsText(*body_).data());
  } else {
    set(CURLOPT_HTTPGET, 1L);
  }
}

void Transfer::Detach(void* easy) { curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, nullptr); }

void Transfer::Finish(int code, int systemError) {
  pipe_.Close(wantsAddress_ ? nullptr : OutcomeOf(code, systemError));
}

std::exception_ptr Transfer::OutcomeOf(int code, int systemError) const {
  if (code == CURLE_OK && head_.IsComplete()) return nullptr;
  if (tooLarge_) return TooLargeError();

  // curl takes a connection that closes in the middle of the head for a complete reply.
  const CURLcode result = code == CURLE_OK ? CURLE_PARTIAL_FILE : static_cast<CURLcode>(code);
  std::string message = "The request to " + route_.Server.ToString() +
                        " failed: " + (errorText_[0] ? errorText_.data() : curl_easy_strerror(result));
  // curl's own text may not say why no connection came about: refused, unreachable, or timed out by the system.
  if (result == CURLE_COULDNT_CONNECT && systemError != 0) {
    const std::string reason = std::generic_category().message(systemError);
    if (message.find(reason) == std::string::npos) message += " (" + reason + ")";
  }
  if (result == CURLE_SSL_CONNECT_ERROR) {
    return std::make_exception_ptr(RequestError(message, std::make_exception_ptr(TlsAuthenticationError(message))));
  }
  return MakeRequestError(KindOf(result), message, tls_.Failure());
}

std::exception_ptr TooLargeError() {
  return MakeRequestError(TransportFailure::TooLarge, "The reply is larger than the client allows.");
}

}  // namespace Orvalis::http::transport
