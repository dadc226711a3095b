#include "orvalis/native_bridge/files/file_util.h"

#include "orvalis/base/crypto/digest.h"
#include "orvalis/base/io/file.h"
#include "orvalis/base/io/path.h"
#include "orvalis/base/text/encoding.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/platform/device/packaged.h"
#include "orvalis/platform/native/host.h"

namespace CoreKit::Util {
namespace {

using namespace Orvalis;
namespace fs = std::filesystem;

// `packaged` would take any relative path for a name in the package.
bool IsPackaged(const fs::path& path) { return path.is_absolute() && packaged::Covers(path); }

}  // namespace

std::string FileUtil::ReadFile(const fs::path& path) { return text::DecodeText(ReadByte(path)); }

Bytes FileUtil::ReadByte(const fs::path& path) {
  if (!IsPackaged(path)) return io::ReadFile(path);
  return packaged::Exists(path) ? packaged::Read(path) : Bytes();
}

bool FileUtil::Exists(const fs::path& path) { return IsPackaged(path) ? packaged::Exists(path) : io::IsFile(path); }

void FileUtil::WriteFile(const fs::path& path, std::string_view contents) {
  if (IsPackaged(path)) return console::Error("无法在非编辑器平台中向streamingAssetsPath写入数据");
  io::ReplaceFile(path, contents);
}

void FileUtil::WriteByte(const fs::path& path, ByteView contents) {
  if (!io::IsInsideOnDisk(device::PersistentFolder(), path, io::FinalLink::Replaced)) {
    return console::Error("无法在非编辑器平台中向persistentDataPath以外的路径写入数据");
  }
  io::ReplaceFile(path, contents);
}

fs::path FileUtil::InternalPersistentPath() {
  try {
    return native::FilesFolder();
  } catch (const std::exception& error) {
    console::Error(Describe(error));
    return device::PersistentFolder();
  }
}

std::string FileUtil::GetMD5HashFromFile(const fs::path& fileName) {
  constexpr auto kMd5 = crypto::DigestAlgorithm::Md5;
  if (!Exists(fileName)) return {};
  return text::ToUpperHex(IsPackaged(fileName) ? crypto::Digest(kMd5, packaged::Read(fileName))
                                               : crypto::DigestOfFile(kMd5, fileName));
}

}  // namespace CoreKit::Util
