#include "orvalis/base/sync/download.h"

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/crypto/digest.h"
#include "orvalis/base/http/client.h"
#include "orvalis/base/io/file.h"
#include "orvalis/base/text/ascii.h"
#include "orvalis/base/text/encoding.h"

namespace Orvalis::sync {
namespace {

namespace fs = std::filesystem;

constexpr int kNotModified = 304;

struct Connections {
  http::Client Client{{.Decode = http::Decoding::Gzip}};
};

/// In upper case; empty for a missing file.
std::string Md5Of(const fs::path& file) {
  return io::IsFile(file) ? text::ToUpperHex(crypto::DigestOfFile(crypto::DigestAlgorithm::Md5, file)) : "";
}

}  // namespace

Task<Fetched> Download(std::string url, fs::path file, bool checkEtag) {
  co_await SwitchTo(Context::Pool);
  auto request = http::Request::Get(std::move(url));
  // The content servers compare the bare digest, not a quoted tag.
  if (checkEtag) request.Headers.Add("If-None-Match", Md5Of(file));

  http::Response reply = co_await Runtime::Current().Slot<Connections>().Client.Open(std::move(request));
  if (checkEtag && reply.Status() == kNotModified) co_return Fetched::NotModified;
  reply.RequireSuccess();
  co_await reply.SaveTo(std::move(file));
  co_return Fetched::Saved;
}

bool HasDigest(const fs::path& file, std::string_view md5) {
  return !md5.empty() && text::EqualsIgnoreCase(Md5Of(file), md5);
}

std::string Combine(std::string_view uri1, std::string_view uri2) {
  while (uri1.ends_with('/')) uri1.remove_suffix(1);
  while (uri2.starts_with('/')) uri2.remove_prefix(1);
  return std::string(uri1).append("/").append(uri2);
}

std::string Combine(std::string_view uri1, std::string_view uri2, std::string_view uri3) {
  return Combine(uri1, Combine(uri2, uri3));
}

}  // namespace Orvalis::sync
