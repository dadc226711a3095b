#include "tools/pack/output_guard.h"

#include <fmt/core.h>

#include <optional>
#include <system_error>

#include "orvalis/base/crypto/ed25519.h"
#include "orvalis/base/error.h"
#include "orvalis/base/io/file.h"
#include "tools/pack/content_packer.h"

namespace Orvalis::tools {
namespace {

namespace fs = std::filesystem;

/// Where a file that may not exist yet would lie, through every link on the way.
fs::path RealPath(const fs::path& path) {
  std::error_code error;
  const fs::path real = fs::weakly_canonical(path, error);
  return error ? fs::absolute(path, error).lexically_normal() : real;
}

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  if (fs::exists(a, error) && fs::exists(b, error)) return fs::equivalent(a, b, error);
  return RealPath(a) == RealPath(b);
}

}  // namespace

void RefuseToOverwrite(const fs::path& output, const fs::path& input, std::string_view role) {
  if (!SameFile(output, input)) return;
  throw ArgumentError(
      fmt::format("{} is the same file as the {} {}, which writing it would destroy. Name another file.",
                  output.string(), role, input.string()));
}

void RequireFreePublicFile(const fs::path& keyFile, const fs::path& publicFile) {
  RefuseToOverwrite(publicFile, keyFile, "key file");
  RefuseSwapped(keyFile, publicFile);
  const std::optional<Bytes> held = KeyInFile(publicFile);
  if (!held) return;
  // A key file that holds no key fails where it is read, with the reason.
  if (io::IsFile(keyFile) && crypto::Ed25519PublicKey(ReadKeyFile(keyFile)) == *held) return;
  throw ArgumentError(fmt::format(
      "{} holds a key, but not the public half of the one in {}: it may be a private key, and is left as it "
      "is. If it is an old public file, remove it first.",
      publicFile.string(), keyFile.string()));
}

}  // namespace Orvalis::tools
