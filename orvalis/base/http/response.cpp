#include "orvalis/base/http/response.h"

#include "orvalis/base/http/errors.h"
#include "orvalis/base/http/transport/internal/body_reader.h"
#include "orvalis/base/io/file.h"

namespace Orvalis::http {
namespace {

using Body = std::shared_ptr<transport::BodyReader>;

Task<ByteView> NextChunk(Body body) {
  while (true) {
    if (const auto chunk = body->TryRead()) co_return *chunk;
    co_await WaitForMore(body).Anywhere();
  }
}

template <class Whole>
Task<Whole> Collect(Body body) {
  Bytes whole;
  while (!body->TryReadRest(whole)) co_await WaitForMore(body).Anywhere();
  if constexpr (std::is_same_v<Whole, Bytes>) {
    co_return whole;
  } else {
    co_return Whole(AsText(whole));
  }
}

Task<> Save(Body body, std::filesystem::path path) {
  co_await SwitchTo(Context::Pool);
  io::AtomicFile file(std::move(path));
  for (ByteView chunk; !(chunk = co_await NextChunk(body).Anywhere()).empty();) file.Write(chunk);
  file.Commit();
}

}  // namespace

Response::Response(Uri url, int status, http::Headers headers, Body body)
    : url_(std::move(url)), status_(status), headers_(std::move(headers)), body_(std::move(body)) {}

void Response::RequireSuccess() const {
  if (!IsSuccess()) throw RequestError(url_.Host() + " answered with status " + std::to_string(status_) + ".");
}

std::optional<Uri> Response::Location() const {
  const std::string location = headers_.First("Location").value_or("");
  return location.empty() ? std::nullopt : url_.TryResolve(location);
}

Task<ByteView> Response::ReadChunk() { return NextChunk(body_); }
Task<Bytes> Response::ReadAll() { return Collect<Bytes>(body_); }
Task<std::string> Response::ReadText() { return Collect<std::string>(body_); }
Task<> Response::SaveTo(std::filesystem::path file) { return Save(body_, std::move(file)); }

}  // namespace Orvalis::http
