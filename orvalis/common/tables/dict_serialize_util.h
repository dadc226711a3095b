#pragma once

#include <concepts>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "orvalis/base/api.h"
#include "orvalis/base/io/file.h"
#include "orvalis/base/json/json.h"
#include "orvalis/base/text/enum.h"
#include "orvalis/base/type_name.h"
#include "orvalis/common/hub/singleton.h"

namespace HostCommon::Utils::DictSerializer {

/// Marks for data-editing tools; the library reads neither. A record lists them beside its `kFields`:
///
///     static constexpr auto kAnnotations = std::tuple{std::pair{&Item::Title, NameAttribute{}},
///                                                     std::pair{&Item::Icon, ResourceFieldAttribute{typeid(Sprite)}}};
struct ORVALIS_API NameAttribute {};
struct ORVALIS_API ResourceFieldAttribute {
  const std::type_info& resType;
};

template <class T>
concept Dictionary = requires { typename T::mapped_type; };

/// Keeps one data table of each type, each in a JSON file in "DictDatas" below the data folder. Main thread only. A
/// file that cannot be read or parsed throws `io::IoError` or `json::Error`, and the cached table stays.
class ORVALIS_API DictSerializeUtil final : public Orvalis::Singleton<DictSerializeUtil> {
 public:
  /// The cached table itself, which is loaded at first use. Null only after `SetData` with null.
  template <class T>
  std::shared_ptr<T> GetData(bool forceLoad = false) {
    if (forceLoad || !data_.contains(typeid(T))) Load<T>();
    return Cached<T>();
  }

  /// Writes nothing.
  template <class T>
  void SetData(std::shared_ptr<T> data) {
    data_[typeid(T)] = std::move(data);
  }

  /// Replaces the cached table. A missing or empty file gives an empty one.
  template <class T>
  void Load() {
    SetData(std::make_shared<T>(Orvalis::json::FromValue<T>(ReadTable(GetFilePath<T>())).value_or(T())));
  }

  /// To the type's own file unless another is given. Does nothing without a cached table.
  template <class T>
  void Save(bool isPretty = false, const std::filesystem::path& filePath = {}) const {
    using namespace Orvalis;
    const std::shared_ptr<T> table = Cached<T>();
    if (!table) return;
    io::ReplaceFile(filePath.empty() ? GetFilePath<T>() : filePath,
                    json::Write(*table, isPretty ? json::Layout::Indented : json::Layout::Compact));
  }

  /// "Settings.json" for a record, "Items.json" for dictionaries of `Item`, however nested. Creates the folder.
  template <class T>
  static std::filesystem::path GetFilePath() {
    return EnsureFolder() / (InnermostName<T>() + (Dictionary<T> ? "s.json" : ".json"));
  }

  template <class T>
  static T CreateInstacne() {
    return T();
  }

  /// Proposes a key: "NewKey_4" or 10004 beside three entries, whether or not one of them has it. For an enumeration it
  /// is the lowest unused value. None when the key type has no such value left.
  template <Dictionary T, class Key = typename T::key_type>
  static std::optional<Key> CreateKeyInstacne(const T& dictionary) {
    const std::size_t number = kFirstNumberKey + dictionary.size();
    if constexpr (std::same_as<Key, std::string>) {
      return "NewKey_" + std::to_string(dictionary.size() + 1);
    } else if constexpr (std::integral<Key> && sizeof(Key) > 1) {
      return std::in_range<Key>(number) ? std::optional(static_cast<Key>(number)) : std::nullopt;
    } else if constexpr (std::floating_point<Key>) {
      return static_cast<Key>(number);
    } else if constexpr (Orvalis::NamedEnum<Key>) {
      return LowestUnused<Key>(dictionary);
    } else {
      return Key();
    }
  }

 private:
  static constexpr std::size_t kFirstNumberKey = 10001;

  static std::filesystem::path EnsureFolder();
  static Orvalis::json::Value ReadTable(const std::filesystem::path& file);

  template <class T>
  static std::string InnermostName() {
    if constexpr (Dictionary<T>) {
      return InnermostName<typename T::mapped_type>();
    } else if constexpr (requires { typename T::element_type; }) {
      return InnermostName<typename T::element_type>();
    } else {
      return std::same_as<T, std::string> ? "String" : Orvalis::TypeName<T>();
    }
  }

  template <class Key>
  static std::optional<Key> LowestUnused(const auto& dictionary) {
    std::optional<Key> lowest;
    for (const Orvalis::EnumEntry& entry : Orvalis::EnumEntries<Key>()) {
      const auto key = static_cast<Key>(entry.Value);
      if (!dictionary.contains(key) && (!lowest || key < *lowest)) lowest = key;
    }
    return lowest;
  }

  template <class T>
  std::shared_ptr<T> Cached() const {
    const auto found = data_.find(typeid(T));
    return found == data_.end() ? nullptr : std::static_pointer_cast<T>(found->second);
  }

  std::map<std::type_index, std::shared_ptr<void>> data_;
};

}  // namespace HostCommon::Utils::DictSerializer
