/*
 * Draws faults from a generator seeded anew for each request, so the same seed and requests bring
 * the same faults. `Next` decides whether a reply is spoiled and hands over its generator, from
 * which `Spoil` goes on to draw the kind, the details and the length of a stall. The counts in
 * `asked_` are the only state that changes.
 */
#include "sandbox/server/disturbance.h"

namespace Orvalis::sandbox {
namespace {

// FNV-1a, so that a path's faults are the same on every run, which std::hash does not promise.
std::uint64_t HashOf(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  // Without the cast, bytes above 127 would be sign-extended where `char` is signed, and the hash
  // would differ between platforms.
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

template <class T>
T Among(std::mt19937_64& random, T low, T high) {
  return std::uniform_int_distribution<T>(low, high)(random);
}

}  // namespace

Disturbance::Disturbance(std::uint64_t seed, double share, std::chrono::milliseconds longestStall)
    : seed_(seed), share_(share), longestStall_(longestStall) {}

std::optional<std::mt19937_64> Disturbance::Next(const std::string& path) {
  std::seed_seq seeds{seed_, HashOf(path), asked_[path]++};
  std::mt19937_64 random(seeds);
  // The draw lies in [0, 1), so a share of 0 spoils nothing, and a share of 0.25 spoils a draw of
  // 0.2 but not one of 0.25.
  if (std::uniform_real_distribution<double>(0, 1)(random) >= share_) return std::nullopt;
  return random;
}

std::chrono::milliseconds Disturbance::Spoil(std::mt19937_64& random, Reply& reply) const {
  enum Kind { Fail, Stall, StallMidBody, Cut, CutMidBody, Corrupt, kKinds };
  Kind kind = static_cast<Kind>(Among(random, 0, kKinds - 1));
  if (reply.IsRaw) return {};
  // The shared bytes are const and serve other replies too, so a copy is damaged. The pointer must
  // go, as it would be sent in place of `Body`.
  if (kind == Corrupt && reply.SharedBody) {
    reply.Body = *reply.SharedBody;
    reply.SharedBody.reset();
  }
  if (reply.Body.empty() && kind != Stall && kind != Cut) kind = Fail;

  switch (kind) {
    case Fail: {
      static constexpr int kStatuses[] = {500, 502, 503};
      reply = Reply::Text("disturbed", kStatuses[Among(random, 0, 2)]);
      break;
    }
    case Stall:
      reply.Failure = Fault::StallBeforeHeaders;
      break;
    case StallMidBody:
      reply.Failure = Fault::StallMidBody;
      break;
    case Cut:
      reply.Failure = Fault::CutBeforeHeaders;
      break;
    case CutMidBody:
      reply.Failure = Fault::CutMidBody;
      break;
    case Corrupt:
      for (int changes = Among(random, 1, 3); changes > 0; --changes) {
        // XOR with 0 would change nothing, so the mask starts at 1: 'A' (0x41) with 0x01 becomes
        // '@' (0x40). The length stays as it was.
        reply.Body[Among<std::size_t>(random, 0, reply.Body.size() - 1)] ^= static_cast<char>(Among(random, 1, 255));
      }
      break;
    case kKinds:
      break;
  }
  return std::chrono::milliseconds(Among<std::int64_t>(random, 0, longestStall_.count()));
}

}  // namespace Orvalis::sandbox
