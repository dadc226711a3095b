#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "sandbox/server/server.h"

namespace Orvalis::sandbox {

/// How the next download of a patch goes wrong.
enum class PatchFault {
  None,
  /// The connection ends in the middle of the body.
  Cut,
  /// One byte in the middle of the contents differs; the signature stays.
  Tamper,
  /// The signature is one that another key made for the same bundle.
  MisSign,
};

/// Patches on a content server, as the launcher asks for them: a GET answered with the whole file and its
/// Last-Modified, or with 304 when the request's If-Modified-Since is not older than the patch. Safe from any thread,
/// and the server may outlive it. It knows of the signed bundle only where its signature lies.
///
///   PatchHost patches(backend.Server(), "/cdn");
///   patches.Publish("1.0/Android/hotfix", signedBundle, lastModified);
class PatchHost {
 public:
  /// `path` has no closing "/".
  PatchHost(Server& server, std::string path);

  /// The path at which the patch `name` is asked for.
  std::string Url(const std::string& name) const;

  /// Adds or replaces a patch, which was last modified at `unixSeconds` in UTC, whole seconds as HTTP dates have.
  void Publish(const std::string& name, std::string patch, std::int64_t unixSeconds);
  void Remove(const std::string& name);

  /// The next full download of `name` goes wrong; a 304 does not use it up.
  void SpoilNext(const std::string& name, PatchFault fault);

  /// "Sun, 06 Nov 1994 08:49:37 GMT"
  static std::string HttpDate(std::int64_t unixSeconds);

 private:
  struct State;
  std::shared_ptr<State> state_;
  std::string path_;
};

}  // namespace Orvalis::sandbox
