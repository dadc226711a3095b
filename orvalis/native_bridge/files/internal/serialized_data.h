#pragma once

#include <concepts>
#include <filesystem>
#include <optional>
#include <string>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/text/ascii.h"
#include "orvalis/base/type_name.h"
#include "orvalis/native_bridge/files/json_util.h"
#include "orvalis/platform/device/console.h"

namespace CoreKit::Util {

/// Keeps one `T` in a plain JSON file of the internal folder. An index, such as a save slot, selects another file.
/// Main thread only.
template <Serializable T>
  requires std::default_initializable<T>
class SerializedData {
 public:
  /// Named after the type: "game.progress.data" for `Game::Progress`.
  static const std::filesystem::path& Path() {
    std::filesystem::path& path = Current().Path;
    if (path.empty()) {
      path = FileUtil::InternalPersistentPath() / (Orvalis::text::ToLower(Orvalis::FullTypeName<T>()) + ".data");
    }
    return path;
  }

  /// "game.progress2.data" for 2, and `Path` for a negative index. The result is logged.
  static std::filesystem::path GetPath(int index) {
    std::filesystem::path path = Path();
    if (index >= 0) path.replace_filename(path.stem().string() + std::to_string(index) + ".data");
    Orvalis::console::Info(path.string());
    return path;
  }

  static int currentIndex() { return Current().Index; }

  /// Loaded at first use. The reference stays valid, and shows what a later `Load` reads.
  static T& data() {
    if (!Current().Data) Load(currentIndex());
    return *Current().Data;
  }

  /// A missing or damaged file is logged, and gives a new `T`.
  static void Load(int index = -1) {
    Current().Index = index;
    std::optional<T> record = TryRead(index);
    if (!record) Orvalis::console::Error("Load Data " + Orvalis::TypeName<T>() + " Fail, Create New. ");
    Current().Data = std::move(record).value_or(T());
  }

  /// A negative index means that of the last `Load`. Throws `io::IoError`.
  static void Save(int index = -1) {
    const T& record = data();
    JsonUtil::SaveJson(record, GetPath(index < 0 ? currentIndex() : index));
  }

 private:
  struct State {
    int Index = -1;
    std::filesystem::path Path;
    std::optional<T> Data;
  };

  static State& Current() { return Orvalis::Runtime::Current().Slot<State>(); }

  static std::optional<T> TryRead(int index) {
    try {
      return JsonUtil::LoadJson<T>(GetPath(index));
    } catch (const std::exception& error) {
      Orvalis::console::Error(Orvalis::Describe(error));
      return std::nullopt;
    }
  }
};

}  // namespace CoreKit::Util
