#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/bytes.h"
#include "orvalis/base/json/printable.h"
#include "orvalis/base/json/value.h"

namespace Orvalis::Data {

/// Small values under text keys.
class ORVALIS_API IDataAgent {
 public:
  virtual ~IDataAgent() = default;

  virtual bool HasKey(std::string_view key) = 0;
  virtual void SetInt(std::string_view key, std::int32_t value) = 0;
  virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual float GetFloat(std::string_view key, float defaultValue) = 0;

  /// Null when nothing is stored.
  virtual json::Value GetObject(std::string_view key) = 0;
  virtual void SetObject(std::string_view key, const json::Value& value) = 0;

  /// Writes pending changes to the disk.
  virtual void Save() = 0;

  /// Removes every value, whoever stored it, and saves.
  virtual void DeleteData() = 0;
};

/// Whole files.
class ORVALIS_API IFileAgent {
 public:
  virtual ~IFileAgent() = default;

  /// The application's private files folder.
  virtual std::filesystem::path InternalPersistentPath() = 0;

  virtual void WriteFile(const std::filesystem::path& path, std::string_view contents) = 0;
  virtual std::string ReadFile(const std::filesystem::path& path) = 0;
  virtual void WriteByte(const std::filesystem::path& path, ByteView contents) = 0;
  virtual Bytes ReadByte(const std::filesystem::path& path) = 0;

  virtual void WriteObject(const json::Printable& value, const std::filesystem::path& path) = 0;
  /// Null for an empty file.
  virtual json::Value ReadObject(const std::filesystem::path& path) = 0;

  virtual bool Exists(const std::filesystem::path& path) = 0;
  virtual void DeleteFile(const std::filesystem::path& path) = 0;
};

}  // namespace Orvalis::Data

namespace Orvalis::Services::Core::Libs {

/// The service core also removes single values.
class ORVALIS_API IDataAgent : public Data::IDataAgent {
 public:
  virtual void DeleteKey(std::string_view key) = 0;

  /// Deletes the value so that no later run reads it, even where a save fails, as a sign-out needs. Throws only where
  /// that cannot be made sure of. An agent that keeps nothing on a disk of its own may simply delete and save.
  virtual void ForgetKey(std::string_view key) {
    DeleteKey(key);
    Save();
  }
};

using Data::IFileAgent;

}  // namespace Orvalis::Services::Core::Libs
