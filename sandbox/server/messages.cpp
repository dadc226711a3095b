/*
 * Builds replies, finds request headers and packs gzip data. The static functions start a reply,
 * and `With`, `Repeated` and `Gzipped` each return a changed copy, so calls chain and a reply that
 * is kept for many requests stays as it was.
 */
#include "sandbox/server/messages.h"

#include <strings.h>
#define ZLIB_CONST
#include <zlib.h>

namespace Orvalis::sandbox {

std::optional<std::string> Request::Header(std::string_view name) const {
  for (const auto& [key, value] : Headers) {
    // `name` need not end in a null character; equal sizes keep the comparison within both texts
    // and rule out a mere prefix.
    if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) return value;
  }
  return std::nullopt;
}

Reply Reply::Text(std::string body, int status) { return {status, std::move(body), {{"Content-Type", "text/plain"}}}; }

Reply Reply::Json(std::string body, int status) {
  return {status, std::move(body), {{"Content-Type", "application/json"}}};
}

Reply Reply::Binary(std::string body, int status) {
  return {status, std::move(body), {{"Content-Type", "application/octet-stream"}}};
}

Reply Reply::Redirect(std::string location, int status) { return {status, "", {{"Location", std::move(location)}}}; }

Reply Reply::Raw(std::string bytes) { return {.Body = std::move(bytes), .IsRaw = true}; }

Reply Reply::Shared(std::shared_ptr<const std::string> body, int status) {
  return {.Status = status, .Headers = {{"Content-Type", "application/octet-stream"}}, .SharedBody = std::move(body)};
}

Reply Reply::With(std::string header, std::string value) const {
  Reply reply = *this;
  // This adds and never replaces: setting "Content-Type" on a `Json` reply leaves it with two.
  reply.Headers.emplace_back(std::move(header), std::move(value));
  return reply;
}

Reply Reply::With(Fault fault) const {
  Reply reply = *this;
  reply.Failure = fault;
  return reply;
}

Reply Reply::Repeated(std::size_t times) const {
  Reply reply = *this;
  // A body of 3 bytes repeated 4 times is announced as 12 bytes; 0 times makes an empty one.
  reply.Repeat = times;
  return reply;
}

Reply Reply::Gzipped() const {
  Reply reply = With("Content-Encoding", "gzip");
  reply.Body = Gzip(Body);
  return reply;
}

std::string Gzip(std::string_view bytes) {
  // Adding 16 to the window bits (15 + 16 = 31) makes zlib write a gzip header and trailer in
  // place of its own.
  constexpr int kGzipWindow = MAX_WBITS + 16;
  z_stream stream{};
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY);
  // The bound is valid only after `deflateInit2`. It leaves room for the worst case, so one
  // `deflate` call with `Z_FINISH` is enough.
  std::string packed(deflateBound(&stream, bytes.size()), '\0');
  stream.next_in = reinterpret_cast<const Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = static_cast<uInt>(packed.size());
  deflate(&stream, Z_FINISH);
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  return packed;
}

}  // namespace Orvalis::sandbox
