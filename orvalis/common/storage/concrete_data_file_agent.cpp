#include "orvalis/common/storage/concrete_data_file_agent.h"

#include "orvalis/base/io/file.h"
#include "orvalis/base/io/path.h"
#include "orvalis/base/text/unicode.h"
#include "orvalis/common/hub/contracts.h"
#include "orvalis/common/storage/data_helper.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/device/device.h"
#include "orvalis/platform/device/packaged.h"
#include "orvalis/platform/device/preferences.h"
#include "orvalis/platform/native/host.h"

namespace Orvalis::Common {
namespace {

namespace fs = std::filesystem;

constexpr bool kPretty = true;

bool BeginsWith(const fs::path& path, const fs::path& folder) { return path.native().starts_with(folder.native()); }
bool IsPackaged(const fs::path& path) { return BeginsWith(path, device::PackagedFolder()); }

}  // namespace

static_assert(InitEx<Data::DataHelper, DataFileAgent, DataFileAgent>);

bool DataFileAgent::HasKey(std::string_view key) { return preferences::Has(key); }

void DataFileAgent::SetInt(std::string_view key, std::int32_t value) { preferences::SetInt(key, value); }

std::int32_t DataFileAgent::GetInt(std::string_view key, std::int32_t defaultValue) {
  return preferences::GetInt(key, defaultValue);
}

void DataFileAgent::SetString(std::string_view key, std::string_view value) { preferences::SetString(key, value); }

std::string DataFileAgent::GetString(std::string_view key, std::string_view defaultValue) {
  return preferences::GetString(key, defaultValue);
}

void DataFileAgent::SetFloat(std::string_view key, float value) { preferences::SetFloat(key, value); }

float DataFileAgent::GetFloat(std::string_view key, float defaultValue) {
  return preferences::GetFloat(key, defaultValue);
}

json::Value DataFileAgent::GetObject(std::string_view key) { return Parse(GetString(key, "")); }

void DataFileAgent::SetObject(std::string_view key, const json::Value& value) {
  SetString(key, Json().ToJson(value, kPretty));
}

void DataFileAgent::DeleteKey(std::string_view key) { preferences::Delete(key); }

void DataFileAgent::ForgetKey(std::string_view key) { preferences::Forget(key); }

void DataFileAgent::Save() { preferences::Save(); }

void DataFileAgent::DeleteData() {
  preferences::DeleteAll();
  preferences::Save();
}

fs::path DataFileAgent::InternalPersistentPath() {
  try {
    return native::FilesFolder();
  } catch (const Error& error) {
    console::Error(Describe(error));
    return device::PersistentFolder();
  }
}

void DataFileAgent::WriteFile(const fs::path& path, std::string_view contents) {
  if (IsPackaged(path)) return console::Error("无法在非编辑器平台中向streamingAssetsPath写入数据");
  io::ReplaceFile(path, contents);
}

void DataFileAgent::WriteByte(const fs::path& path, ByteView contents) {
  if (!io::IsInsideOnDisk(device::PersistentFolder(), path, io::FinalLink::Replaced)) {
    return console::Error("无法在非编辑器平台中向persistentDataPath以外的路径写入数据");
  }
  io::ReplaceFile(path, contents);
}

std::string DataFileAgent::ReadFile(const fs::path& path) {
  const Bytes content = IsPackaged(path) ? ReadByte(path) : io::ReadFile(path);
  return text::RepairUtf8(text::StripBom(AsText(content)));
}

Bytes DataFileAgent::ReadByte(const fs::path& path) {
  try {
    return IsPackaged(path) ? packaged::Read(path) : io::ReadFile(path);
  } catch (const io::IoError& error) {
    if (!error.IsNotFound()) throw;
    return {};
  }
}

void DataFileAgent::WriteObject(const json::Printable& value, const fs::path& path) {
  WriteFile(path, Json().ToJson(value, kPretty));
}

json::Value DataFileAgent::ReadObject(const fs::path& path) { return Parse(ReadFile(path)); }

bool DataFileAgent::Exists(const fs::path& path) { return io::IsFile(path); }

void DataFileAgent::DeleteFile(const fs::path& path) {
  std::error_code failure;
  fs::remove(path, failure);
  if (failure) throw io::IoError("delete", path, failure);
}

json::Value DataFileAgent::Parse(std::string_view text) const {
  if (text.empty()) return {};
  return Json().ParseJson<json::Value>(text).value_or(nullptr);
}

}  // namespace Orvalis::Common
