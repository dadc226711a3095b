#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/json/json.h"
#include "orvalis/base/json/printable.h"
#include "orvalis/common/hub/replaceable.h"
#include "orvalis/common/hub/singleton.h"
#include "orvalis/common/log/log_helper.h"
#include "orvalis/platform/device/console.h"

namespace Orvalis::Utils {

/// Turns values into JSON text and files, and those back into trees. It is called from any thread. A value arrives as
/// a `json::Printable`, which an agent may print straight away or turn into a tree.
class ORVALIS_API IJson {
 public:
  virtual ~IJson() = default;

  virtual std::string ToJson(const json::Printable& data, bool isPretty) = 0;
  virtual json::Value ParseJson(std::string_view text) = 0;
  virtual void SaveJson(const json::Printable& data, const std::filesystem::path& filePath, bool isPretty) = 0;
  virtual json::Value LoadJson(const std::filesystem::path& filePath) = 0;
};

}  // namespace Orvalis::Utils

namespace Orvalis::Common {

/// Reads and writes records through the injected agent. Without one, an operation logs an error and gives nothing. What
/// the agent throws, `json::Error` or `io::IoError`, reaches the caller. Safe from any thread.
class ORVALIS_API JsonFacade {
 public:
  void Inject(std::shared_ptr<Utils::IJson> agent) { agent_.Set(std::move(agent)); }

  template <class T>
  std::string ToJson(const T& data, bool isPretty = false) const {
    const auto agent = AgentFor("ToJson");
    return agent ? agent->ToJson(json::Printable(data), isPretty) : std::string();
  }

  /// None for "null" and for a blank text.
  template <class T>
  std::optional<T> ParseJson(std::string_view text) const {
    const auto agent = AgentFor("ParseJson");
    return agent ? json::FromValue<T>(agent->ParseJson(text)) : std::nullopt;
  }

  template <class T>
  void SaveJson(const T& data, const std::filesystem::path& filePath, bool isPretty = false) const {
    if (const auto agent = AgentFor("SaveJson")) agent->SaveJson(json::Printable(data), filePath, isPretty);
  }

  template <class T>
  std::optional<T> LoadJson(const std::filesystem::path& filePath) const {
    const auto agent = AgentFor("LoadJson");
    return agent ? json::FromValue<T>(agent->LoadJson(filePath)) : std::nullopt;
  }

 protected:
  explicit JsonFacade(Log::ILog& log) : log_(log) {}

 private:
  std::shared_ptr<Utils::IJson> AgentFor(std::string_view operation) const;

  Log::ILog& log_;
  Replaceable<Utils::IJson> agent_;
};

template <class Family>
class ORVALIS_API BasicJsonHelper final : public JsonFacade, public Singleton<BasicJsonHelper<Family>> {
 public:
  BasicJsonHelper() : JsonFacade(LogOf<Family>()) {}
};

/// The JSON facade that code of `Family` uses.
template <class Family>
JsonFacade& JsonOf() {
  return BasicJsonHelper<typename Family::Facades>::Instance();
}

}  // namespace Orvalis::Common

namespace Orvalis::Utils {
using JsonHelper = Common::BasicJsonHelper<Common::CommonFamily>;
}

namespace Orvalis::Services::Core::Libs {

using Utils::IJson;
using JsonHelper = Common::BasicJsonHelper<Common::ServiceCoreFamily>;

/// Despite its name it reads, and needs no agent. A failure goes to the console and gives `defaultValue`; "null" and a
/// blank text give none.
template <class T>
std::optional<T> ToJsonOrDefault(std::string_view text, std::optional<T> defaultValue = std::nullopt) {
  try {
    return json::Read<T>(text);
  } catch (const Error& error) {
    console::Exception(error);
    return defaultValue;
  }
}

}  // namespace Orvalis::Services::Core::Libs
