#pragma once

#include "orvalis/common/storage/data_helper.h"
#include "orvalis/common/storage/json_helper.h"

namespace Orvalis::Common {

/// The JSON agent. It reaches files through its family's storage facade, whose refusals therefore hold.
template <class Family>
class BasicJson final : public Utils::IJson {
 public:
  std::string ToJson(const json::Printable& data, bool isPretty) override {
    return data.Print(isPretty ? json::Layout::Indented : json::Layout::Compact);
  }

  json::Value ParseJson(std::string_view text) override { return json::Parse(text); }

  void SaveJson(const json::Printable& data, const std::filesystem::path& filePath, bool isPretty) override {
    DataOf<Family>().WriteFile(filePath, ToJson(data, isPretty));
  }

  json::Value LoadJson(const std::filesystem::path& filePath) override {
    return ParseJson(DataOf<Family>().ReadFile(filePath));
  }
};

}  // namespace Orvalis::Common

namespace HostCommon::Wrapper {
using ConcreteJson = Orvalis::Common::BasicJson<Orvalis::Common::CommonFamily>;
}

namespace Orvalis::Services::Core::Libs {
using ConcreteJson = Common::BasicJson<Common::ServiceCoreFamily>;
}
