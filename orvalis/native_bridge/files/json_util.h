#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/json/json.h"
#include "orvalis/native_bridge/files/file_util.h"

namespace CoreKit::Util {

namespace json = Orvalis::json;

/// A record with a `kFields` table, or anything else with a `json::Codec`. Other types are refused when compiling.
template <class T>
concept Serializable = sizeof(json::Codec<T>) > 0;

/// Turns records into JSON and back, and keeps them in plain or enciphered files. An enciphered file is one line: the
/// `EncryptHandler` text of the compact JSON. Failures are `json::Error` and those of `FileUtil`.
class ORVALIS_API JsonUtil {
 public:
  /// Pass a `shared_ptr` to have a polymorphic record written as what it really is.
  static std::string ToJson(const Serializable auto& data, bool isPretty = false) {
    return json::Write(data, isPretty ? json::Layout::Indented : json::Layout::Compact);
  }

  /// None for a blank text or "null".
  template <Serializable T>
  static std::optional<T> ParseJson(std::string_view text) {
    return json::Read<T>(text, ReadSettings());
  }

  static void SaveJson(const Serializable auto& data, const std::filesystem::path& filePath, bool isPretty = false) {
    FileUtil::WriteFile(filePath, ToJson(data, isPretty));
  }

  /// An empty file is logged, and gives none.
  template <Serializable T>
  static std::optional<T> LoadJson(const std::filesystem::path& filePath) {
    return ParseJson<T>(ReadPlain(filePath));
  }

  static void SaveJsonWithCrypt(const Serializable auto& data, const std::filesystem::path& filePath,
                                std::string_view secret) {
    WriteEnciphered(filePath, ToJson(data), secret);
  }

  /// Never throws. Any failure gives none, and is logged unless the file is missing or out of reach.
  template <Serializable T>
  static std::optional<T> LoadJsonWithCrypt(const std::filesystem::path& filePath, std::string_view secret) {
    std::optional<T> record;
    ReadEnciphered(filePath, secret, [&](std::string_view text) { record = ParseJson<T>(text); });
    return record;
  }

  /// What every read uses: the `GrantTypeConverter`, and "$type" for the listed subtypes of a declared type. The
  /// distribution configuration defines it, beside the converter.
  static json::Settings ReadSettings();

 private:
  static std::string ReadPlain(const std::filesystem::path& filePath);
  static void WriteEnciphered(const std::filesystem::path& filePath, std::string_view text, std::string_view secret);
  static void ReadEnciphered(const std::filesystem::path& filePath, std::string_view secret,
                             const std::function<void(std::string_view)>& parse);
};

}  // namespace CoreKit::Util
