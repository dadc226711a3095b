#include "orvalis/platform/device/protected_storage.h"

#include <fmt/core.h>

#include <mutex>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/crypto/base64.h"
#include "orvalis/base/crypto/cipher.h"
#include "orvalis/base/crypto/digest.h"
#include "orvalis/base/crypto/random.h"
#include "orvalis/base/io/file.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/platform/device/preferences.h"

namespace Orvalis::protected_storage {
namespace {

constexpr std::string_view kMarker = "orvalis-sealed-1:";
constexpr std::size_t kKeySize = 32;

struct KeySlot {
  std::mutex Mutex;
  Bytes Key;
};

std::filesystem::path CopyPath() { return std::filesystem::path(KeyFilePath()) += ".copy"; }

/// The key file holds the key's bytes alone, as it always has. Its copy holds them and their SHA-256, so that it tells
/// whether it is whole: a flipped byte in the key file, which keeps its size, would otherwise pass for another key and
/// lose every sealed value.
std::string CopyOf(ByteView key) {
  return std::string(AsText(key)) + std::string(AsText(crypto::Digest(crypto::DigestAlgorithm::Sha256, key)));
}

std::optional<Bytes> ReadCopy() {
  const auto copy = io::ReadTextFileIfExists(CopyPath());
  if (!copy || copy->size() != 2 * kKeySize) return std::nullopt;
  Bytes key = ToBytes(std::string_view(*copy).substr(0, kKeySize));
  return CopyOf(key) == *copy ? std::optional(std::move(key)) : std::nullopt;
}

/// A new key, and its copy, are on the disk before anything is sealed with it. `damage` tells of a bad key file or a
/// bad copy, if there was one. A key file that its whole copy does not match is put back from the copy; a key that has
/// no copy, such as one of an older build, gets one, and so does one whose copy is damaged, which is said.
Bytes LoadOrMakeKey(std::string& damage) {
  const std::filesystem::path path = KeyFilePath();
  const auto stored = io::ReadTextFileIfExists(path);
  const std::optional<Bytes> copy = ReadCopy();
  if (copy) {
    if (stored && ToBytes(*stored) == *copy) return *copy;
    if (stored)
      damage = fmt::format("The storage key was damaged, and has been set aside as {}; it was put back from its copy",
                           io::SetAside(path).string());
    io::ReplaceFile(path, *copy, io::FileAccess::OwnerOnly);
    return *copy;
  }
  if (stored && stored->size() == kKeySize) {
    // A copy that is there but not whole may have been damaged with the key, which nothing tells from another key.
    if (std::filesystem::exists(std::filesystem::symlink_status(CopyPath()))) {
      damage = fmt::format(
          "The storage key's copy was damaged, and has been set aside as {}; the key file was taken as it is, and "
          "values sealed with another key read as absent",
          io::SetAside(CopyPath()).string());
    }
    Bytes key = ToBytes(*stored);
    io::ReplaceFile(CopyPath(), CopyOf(key), io::FileAccess::OwnerOnly);
    return key;
  }
  // Without a key that reads, a damaged copy was the last of it: the new key loses every sealed value, which is said.
  const bool hadCopy = std::filesystem::exists(std::filesystem::symlink_status(CopyPath()));
  const std::string keyAside = stored ? io::SetAside(path).string() : "";
  const std::string copyAside = hadCopy ? io::SetAside(CopyPath()).string() : "";
  if (stored && hadCopy) {
    damage = fmt::format("The storage key and its copy were damaged, and have been set aside as {} and {}", keyAside,
                         copyAside);
  } else if (stored) {
    damage = fmt::format("The storage key was damaged, and has been set aside as {}", keyAside);
  } else if (hadCopy) {
    damage =
        fmt::format("The storage key is missing, and its copy was damaged and has been set aside as {}", copyAside);
  }
  if (hadCopy) damage += "; a new key was made, and values sealed with the old one read as absent";
  Bytes key = crypto::RandomBytes(kKeySize);
  io::ReplaceFile(CopyPath(), CopyOf(key), io::FileAccess::OwnerOnly);
  io::ReplaceFile(path, key, io::FileAccess::OwnerOnly);
  return key;
}

/// Never changes once it is there.
ByteView DeviceKey() {
  KeySlot& slot = Runtime::Current().Slot<KeySlot>();
  std::string damage;
  {
    const std::scoped_lock lock(slot.Mutex);
    if (slot.Key.empty()) slot.Key = LoadOrMakeKey(damage);
  }
  if (!damage.empty()) console::Error(damage);
  return slot.Key;
}

}  // namespace

void Set(std::string_view key, std::string_view secret) { preferences::SetString(key, Seal(key, secret)); }

std::optional<std::string> Get(std::string_view key) {
  // The bare marker can never be a value that opens.
  const std::string stored = preferences::GetString(key, kMarker);
  return stored == kMarker ? std::nullopt : Open(key, stored);
}

std::string Seal(std::string_view key, std::string_view secret) {
  return std::string(kMarker) + crypto::EncodeBase64Url(crypto::SealAesGcm(AsBytes(secret), DeviceKey(), AsBytes(key)));
}

std::optional<std::string> Open(std::string_view key, std::string_view stored) {
  if (!IsSealed(stored)) return std::string(stored);
  try {
    const Bytes sealed = crypto::DecodeBase64Url(stored.substr(kMarker.size()));
    return std::string(AsText(crypto::OpenAesGcm(sealed, DeviceKey(), AsBytes(key))));
  } catch (const FormatError&) {
    return std::nullopt;
  } catch (const crypto::CryptoError&) {
    return std::nullopt;
  }
}

bool IsSealed(std::string_view stored) { return stored.starts_with(kMarker); }

std::filesystem::path KeyFilePath() { return device::PrivateFolder() / "storage.key"; }

}  // namespace Orvalis::protected_storage
