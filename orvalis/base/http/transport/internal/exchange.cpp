#include "orvalis/base/http/transport/internal/exchange.h"

#include "orvalis/base/http/errors.h"
#include "orvalis/base/http/transport/internal/body_reader.h"
#include "orvalis/base/http/transport/internal/deadline.h"
#include "orvalis/base/http/transport/internal/head.h"
#include "orvalis/base/http/transport/internal/io_loop.h"

namespace Orvalis::http::transport {
namespace {

constexpr int kMaxRedirects = 20;

Uri Locate(const std::string& url, const std::optional<Uri>& base) {
  if (!base && !Uri::IsAbsolute(url)) throw InvalidOperationError("The URL is relative, and there is no base address.");
  Uri uri = base ? base->Resolve(url) : Uri::Parse(url);
  if (!uri.IsHttpOrHttps()) throw ArgumentError("The scheme '" + uri.Scheme() + "' is not supported.");
  return uri;
}

bool IsRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

/// The URL with the name that the server's certificate must bear.
Uri ServerUrl(const Message& message, const Profile& profile) {
  return Uri::Parse(Route(message.Url, message.Headers, profile).Url);
}

/// Gives nothing as soon as `stop` is requested, whether or not the chooser heeds it.
Task<std::optional<IpAddress>> ChooseAddress(std::shared_ptr<const Profile> profile, std::string host,
                                             std::stop_token stop) {
  co_await SwitchTo(Context::Pool);
  try {
    const Task<std::optional<IpAddress>> choice = profile->Options->ChooseAddress(host, stop);
    const CompletionSource<> over;
    const auto end = [over] { CompletionSource<>(over).SetResult(); };  // On a copy: the waiter destroys this one.
    const std::stop_callback onStop(stop, end);
    choice.Then(Context::Pool, end);
    co_await over.GetTask().Anywhere();
    if (!stop.stop_requested()) co_return choice.Wait();
  } catch (...) {
    const std::exception_ptr cause = std::current_exception();
    if (!stop.stop_requested()) {
      std::rethrow_exception(MakeRequestError(TransportFailure::Resolve, MessageOf(cause), cause));
    }
  }
  co_return std::nullopt;
}

}  // namespace

Message Compose(Request request, const ClientOptions& options) {
  if (options.Decode != Decoding::None && !request.Headers.Contains("Accept-Encoding")) {
    request.Headers.Add("Accept-Encoding", options.Decode == Decoding::Gzip ? "gzip" : "gzip, deflate");
  }
  auto body = request.Method == Method::Get ? nullptr : std::make_shared<const Bytes>(std::move(request.Body));
  return {request.Method, Locate(request.Url, options.BaseAddress), std::move(request.Headers), std::move(body),
          request.CarriesSecrets};
}

std::optional<Message> Redirected(const Message& message, const Response& reply, const Profile& profile) {
  if (!IsRedirect(reply.Status())) return std::nullopt;
  std::optional<Uri> location = reply.Location();
  if (!location || !location->IsHttpOrHttps() || (message.Url.IsHttps() && !location->IsHttps())) return std::nullopt;

  Message next = message;
  next.Url = *std::move(location);
  if (next.Url.Origin() != message.Url.Origin()) {
    // A secret or a credential is for the server that it was sent to. Even a 303, which drops the body, would let
    // another server's answer pass for the reply to it. Anything else may move, also from http to https.
    const bool carriesSecrets =
        message.CarriesSecrets || message.Headers.Contains("Authorization") || message.Headers.Contains("Cookie");
    if (carriesSecrets) return std::nullopt;
    next.Headers.Remove("Host");
  }
  if (reply.Status() == 303 || (reply.Status() < 303 && message.Method == Method::Post)) {
    next.Method = Method::Get;
    next.Body = nullptr;
    for (const char* name : {"Content-Type", "Content-Encoding"}) next.Headers.Remove(name);
  }
  const RedirectRule& rule = profile.Redirects();
  if (rule && !rule(ServerUrl(message, profile), ServerUrl(next, profile))) return std::nullopt;
  return next;
}

Task<Response> Exchange(Call call, Delivery delivery, std::stop_token stop) {
  const Profile& profile = *call.Profile;
  Message message = Compose(std::move(call.Request), *profile.Options);
  Route route(message.Url, message.Headers, profile);
  const Deadline deadline(call.Timeout, std::move(stop));

  for (int redirectsLeft = profile.Options->FollowRedirects ? kMaxRedirects : 0;;) {
    deadline.ThrowIfOver();
    const auto transfer = std::make_shared<Transfer>(message, route, call.Profile, delivery);
    const auto body = std::make_shared<BodyReader>(transfer, call.Timeout);
    profile.Loop->Start(transfer);
    const auto guard = deadline.Guard(transfer);
    co_await transfer->Pipe().Readable().Anywhere();
    deadline.ThrowIfOver();

    const std::optional<std::string> headText = transfer->Pipe().TakeHead();
    if (!headText) {
      route.Settle(co_await ChooseAddress(call.Profile, route.Target.Host, deadline.Token()).Anywhere());
      continue;
    }

    Head head = ParseHead(*headText);
    body->DecodeAsToldBy(head.Headers);
    Response reply(message.Url, head.Status, std::move(head.Headers), body);
    std::optional<Message> next = redirectsLeft-- == 0 ? std::nullopt : Redirected(message, reply, profile);
    if (!next) {
      if (delivery == Delivery::Whole) body->DecodeNow();
      co_return reply;
    }
    message = *std::move(next);
    route = Route(message.Url, message.Headers, profile);
  }
}

}  // namespace Orvalis::http::transport
