#pragma once

#include <atomic>
#include <concepts>
#include <memory>
#include <optional>
#include <type_traits>

#include "orvalis/base/api.h"
#include "orvalis/base/json/json.h"
#include "orvalis/common/hub/replaceable.h"
#include "orvalis/common/hub/singleton.h"
#include "orvalis/common/log/log_helper.h"
#include "orvalis/common/storage/storage_agents.h"
#include "orvalis/platform/device/stored_value.h"

namespace Orvalis::Common {

/// A family's preferences and files: every operation goes to one of two installed agents, and throws
/// `InvalidOperationError` before there are any. concrete_data_file_agent.h tells how the library's own agent behaves.
template <class Family>
class ORVALIS_API BasicDataHelper final : public Singleton<BasicDataHelper<Family>> {
  static constexpr bool kDeletesKeys = std::same_as<Family, ServiceCoreFamily>;
  using Path = std::filesystem::path;

 public:
  using DataAgent = std::conditional_t<kDeletesKeys, Services::Core::Libs::IDataAgent, Data::IDataAgent>;

  /// A second pair of agents is refused, with an error in the log, unless it is forced.
  void Init(std::shared_ptr<DataAgent> dataAgent, std::shared_ptr<Data::IFileAgent> fileAgent, bool force = false) {
    if (isInit_ && !force) {
      LogOf<Family>().LogError(
          "请勿重复设置数据代理，如果需要重置代理，请将force参数改为true强制设置，"
          "重复设置数据代理可能造成当前数据状态丢失");
      return;
    }
    dataAgent_.Set(std::move(dataAgent));
    fileAgent_.Set(std::move(fileAgent));
    isInit_ = true;
  }
  bool IsInit() const { return isInit_; }
  void SetIsInit(bool isInit) { isInit_ = isInit; }

  bool HasKey(std::string_view key) const { return Values()->HasKey(key); }
  void SetInt(std::string_view key, std::int32_t value) { Values()->SetInt(key, value); }
  void SetFloat(std::string_view key, float value) { Values()->SetFloat(key, value); }
  void SetString(std::string_view key, std::string_view value) { Values()->SetString(key, value); }
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const {
    return Values()->GetInt(key, defaultValue);
  }
  float GetFloat(std::string_view key, float defaultValue = 0) const { return Values()->GetFloat(key, defaultValue); }
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const {
    return Values()->GetString(key, defaultValue);
  }

  /// None when nothing is stored, and when what is stored does not read as a `T`, which is reported to the console
  /// once (stored_value.h).
  template <class T>
  std::optional<T> GetObject(std::string_view key) const {
    return stored::ReadOrAbsent(key, [&] { return json::FromValue<T>(Values()->GetObject(key)); });
  }
  template <class T>
  void SetObject(std::string_view key, const T& value) {
    Values()->SetObject(key, json::ToValue(value));
  }

  void DeleteKey(std::string_view key)
    requires kDeletesKeys
  {
    Values()->DeleteKey(key);
  }
  /// Deletes and saves at once, in a way that holds even where the save fails (`IDataAgent::ForgetKey`).
  void ForgetKey(std::string_view key)
    requires kDeletesKeys
  {
    Values()->ForgetKey(key);
  }
  void Save() { Values()->Save(); }
  void DeleteData() { Values()->DeleteData(); }

  Path InternalPersistentPath() const { return Files()->InternalPersistentPath(); }
  void WriteFile(const Path& path, std::string_view contents) { Files()->WriteFile(path, contents); }
  std::string ReadFile(const Path& path) const { return Files()->ReadFile(path); }
  void WriteByte(const Path& path, ByteView contents) { Files()->WriteByte(path, contents); }
  Bytes ReadByte(const Path& path) const { return Files()->ReadByte(path); }
  bool Exists(const Path& path) const { return Files()->Exists(path); }
  void DeleteFile(const Path& path) { Files()->DeleteFile(path); }

  template <class T>
  void WriteObject(const T& value, const Path& path) {
    Files()->WriteObject(json::Printable(value), path);
  }
  /// None for an empty file; a missing one fails as in `ReadFile`. One that does not read as a `T` throws
  /// `json::Error`, so that the caller may set it aside before a fresh one replaces it.
  template <class T>
  std::optional<T> ReadObject(const Path& path) const {
    return json::FromValue<T>(Files()->ReadObject(path));
  }

 private:
  std::shared_ptr<DataAgent> Values() const { return dataAgent_.Require("data agent"); }
  std::shared_ptr<Data::IFileAgent> Files() const { return fileAgent_.Require("file agent"); }

  Replaceable<DataAgent> dataAgent_;
  Replaceable<Data::IFileAgent> fileAgent_;
  std::atomic<bool> isInit_ = false;
};

/// The storage facade that code of `Family` uses.
template <class Family>
auto& DataOf() {
  return BasicDataHelper<typename Family::Facades>::Instance();
}

}  // namespace Orvalis::Common

namespace Orvalis::Data {
using DataHelper = Common::BasicDataHelper<Common::CommonFamily>;
}

namespace Orvalis::Services::Core::Libs {
using DataHelper = Common::BasicDataHelper<Common::ServiceCoreFamily>;
}
