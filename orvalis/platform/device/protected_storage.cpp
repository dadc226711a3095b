#include "orvalis/platform/device/protected_storage.h"

#include <fmt/core.h>

#include <mutex>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/crypto/base64.h"
#include "orvalis/base/crypto/cipher.h"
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

/// A new key is on the disk before anything is sealed with it. `damaged` is where a bad key file went, if there was
/// one.
Bytes LoadOrMakeKey(std::filesystem::path& damaged) {
  const std::filesystem::path path = KeyFilePath();
  if (const auto stored = io::ReadTextFileIfExists(path)) {
    if (stored->size() == kKeySize) return ToBytes(*stored);
    damaged = io::SetAside(path);
  }
  Bytes key = crypto::RandomBytes(kKeySize);
  io::ReplaceFile(path, key, io::FileAccess::OwnerOnly);
  return key;
}

/// Never changes once it is there.
ByteView DeviceKey() {
  KeySlot& slot = Runtime::Current().Slot<KeySlot>();
  std::filesystem::path damaged;
  {
    const std::scoped_lock lock(slot.Mutex);
    if (slot.Key.empty()) slot.Key = LoadOrMakeKey(damaged);
  }
  if (!damaged.empty()) {
    console::Error(fmt::format("The storage key was damaged, and has been set aside as {}", damaged.string()));
  }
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
