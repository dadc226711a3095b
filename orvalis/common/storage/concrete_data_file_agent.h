#pragma once

#include "orvalis/base/api.h"
#include "orvalis/common/storage/json_helper.h"
#include "orvalis/common/storage/storage_agents.h"

namespace Orvalis::Common {

/// Both storage agents in one, on the device's preferences and file system, which all families share. Objects are kept
/// as indented JSON. Safe from any thread; a disk failure is an `io::IoError`.
class ORVALIS_API DataFileAgent : public Services::Core::Libs::IDataAgent, public Data::IFileAgent {
 public:
  bool HasKey(std::string_view key) override;
  void SetInt(std::string_view key, std::int32_t value) override;
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) override;
  void SetString(std::string_view key, std::string_view value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue) override;
  void SetFloat(std::string_view key, float value) override;
  float GetFloat(std::string_view key, float defaultValue) override;
  json::Value GetObject(std::string_view key) override;
  void SetObject(std::string_view key, const json::Value& value) override;
  void DeleteKey(std::string_view key) override;
  /// `preferences::Forget`: on a full disk the value is struck from the preferences in place.
  void ForgetKey(std::string_view key) override;
  void Save() override;
  void DeleteData() override;

  /// Asks the native layer (see `native::FilesFolder`). If that fails, it tells the console and gives the persistent
  /// folder.
  std::filesystem::path InternalPersistentPath() override;

  /// Both create missing folders and replace the file atomically. Text is refused inside the package, which is told by
  /// the path's text, and bytes outside the persistent folder, by the text or through a symbolic link on the way (see
  /// `io::IsInsideOnDisk`); each refusal is an error on the console.
  void WriteFile(const std::filesystem::path& path, std::string_view contents) override;
  void WriteByte(const std::filesystem::path& path, ByteView contents) override;

  /// Drops a byte-order mark. A missing file throws, unless it is a packaged one, which reads as empty.
  std::string ReadFile(const std::filesystem::path& path) override;
  /// Any missing file reads as empty.
  Bytes ReadByte(const std::filesystem::path& path) override;

  void WriteObject(const json::Printable& value, const std::filesystem::path& path) override;
  json::Value ReadObject(const std::filesystem::path& path) override;

  /// Asks the file system, so it may not see packaged files. False for a folder.
  bool Exists(const std::filesystem::path& path) override;
  /// A missing file is no failure.
  void DeleteFile(const std::filesystem::path& path) override;

 private:
  virtual JsonFacade& Json() const = 0;
  json::Value Parse(std::string_view text) const;
};

/// The agent that converts objects with the JSON facade of `Family`.
template <class Family>
class BasicDataFileAgent final : public DataFileAgent {
  JsonFacade& Json() const override { return JsonOf<Family>(); }
};

}  // namespace Orvalis::Common

namespace HostCommon::Wrapper {
using ConcreteDataFileAgent = Orvalis::Common::BasicDataFileAgent<Orvalis::Common::CommonFamily>;
}

namespace Orvalis::Services::Core::Libs {
using ConcreteDataFileAgent = Common::BasicDataFileAgent<Common::ServiceCoreFamily>;
}
