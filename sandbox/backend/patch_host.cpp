#include "sandbox/backend/patch_host.h"

#include <openssl/evp.h>

#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace Orvalis::sandbox {
namespace {

constexpr std::size_t kHeadStart = 12;    // "ORVBNDL", a version byte and the index size (4).
constexpr std::size_t kSequenceSize = 8;  // Follows from version 2 on, and the game and the version in version 3.
constexpr std::size_t kSignatureSize = 64;

std::optional<std::int64_t> ParseHttpDate(const std::string& text) {
  std::tm parts{};
  const char* end = strptime(text.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &parts);
  if (!end || *end != '\0') return std::nullopt;
  // timegm cannot reach the years before 1900, which ask for everything anyway.
  if (parts.tm_year < 70) return std::numeric_limits<std::int64_t>::min();
  return timegm(&parts);
}

/// The header and index of a signed bundle, which its signature covers.
std::string_view SignedPart(std::string_view patch) {
  if (patch.size() < kHeadStart) throw std::invalid_argument("The patch is no bundle.");
  const auto number = [&](std::size_t at, std::size_t width) {
    if (patch.size() < at + width) throw std::invalid_argument("The patch is cut short.");
    std::size_t value = 0;
    for (std::size_t i = 0; i < width; ++i) value |= std::size_t(static_cast<unsigned char>(patch[at + i])) << (8 * i);
    return value;
  };
  const std::size_t indexSize = number(8, 4);
  std::size_t header = kHeadStart + (patch[7] >= 2 ? kSequenceSize : 0);
  // The game and the version, each after its length.
  for (int text = 0; patch[7] >= 3 && text < 2; ++text) header += 2 + number(header, 2);
  return patch.substr(0, header + indexSize);
}

/// Signs the bundle anew with a key made up for the purpose.
std::string MisSigned(std::string patch) {
  EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  const std::string_view head = SignedPart(patch);
  unsigned char signature[kSignatureSize];
  std::size_t size = sizeof signature;
  const bool signedIt =
      EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key) == 1 &&
      EVP_DigestSign(context, signature, &size, reinterpret_cast<const unsigned char*>(head.data()), head.size()) == 1;
  EVP_MD_CTX_free(context);
  EVP_PKEY_free(key);
  if (!signedIt) throw std::runtime_error("OpenSSL could not sign.");
  patch.replace(patch.size() - kSignatureSize, kSignatureSize, reinterpret_cast<const char*>(signature), size);
  return patch;
}

std::string Tampered(std::string patch) {
  const std::size_t contents = SignedPart(patch).size();
  patch[contents + (patch.size() - kSignatureSize - contents) / 2] ^= 0x20;
  return patch;
}

}  // namespace

struct PatchHost::State {
  struct Patch {
    std::shared_ptr<const std::string> Bytes;
    std::int64_t Modified = 0;
    PatchFault Fault = PatchFault::None;
  };

  Reply Answer(const std::string& name, const std::optional<std::string>& since) {
    const std::scoped_lock lock(mutex);
    const auto found = patches.find(name);
    if (found == patches.end()) return {404};
    Patch& patch = found->second;
    const auto sinceTime = since ? ParseHttpDate(*since) : std::nullopt;
    if (sinceTime && *sinceTime >= patch.Modified) return {304};

    const PatchFault fault = std::exchange(patch.Fault, PatchFault::None);
    Reply reply = Reply::Shared(patch.Bytes).With("Last-Modified", HttpDate(patch.Modified));
    switch (fault) {
      case PatchFault::None:
        break;
      case PatchFault::Cut:
        reply.Failure = Fault::CutMidBody;
        break;
      case PatchFault::Tamper:
        reply.SharedBody = std::make_shared<std::string>(Tampered(*patch.Bytes));
        break;
      case PatchFault::MisSign:
        reply.SharedBody = std::make_shared<std::string>(MisSigned(*patch.Bytes));
        break;
    }
    return reply;
  }

  std::mutex mutex;
  std::map<std::string, Patch> patches;
};

PatchHost::PatchHost(Server& server, std::string path) : state_(std::make_shared<State>()), path_(std::move(path)) {
  server.On(path_ + "/*", [state = state_, nameStart = path_.size() + 1](const Request& request) {
    if (request.Method != "GET") return Reply{405};
    return state->Answer(request.Path.substr(nameStart), request.Header("If-Modified-Since"));
  });
}

std::string PatchHost::Url(const std::string& name) const { return path_ + "/" + name; }

void PatchHost::Publish(const std::string& name, std::string patch, std::int64_t unixSeconds) {
  const std::scoped_lock lock(state_->mutex);
  state_->patches[name] = {std::make_shared<const std::string>(std::move(patch)), unixSeconds};
}

void PatchHost::Remove(const std::string& name) {
  const std::scoped_lock lock(state_->mutex);
  state_->patches.erase(name);
}

void PatchHost::SpoilNext(const std::string& name, PatchFault fault) {
  const std::scoped_lock lock(state_->mutex);
  state_->patches.at(name).Fault = fault;
}

std::string PatchHost::HttpDate(std::int64_t unixSeconds) {
  const std::time_t time = unixSeconds;
  std::tm parts{};
  gmtime_r(&time, &parts);
  char text[40];
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &parts);
  return text;
}

}  // namespace Orvalis::sandbox
