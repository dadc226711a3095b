#pragma once

#include <memory>

#include "orvalis/base/api.h"
#include "orvalis/base/json/json.h"
#include "orvalis/native_bridge/config/distro/grant_types.h"

namespace CoreKit::Config {

/// Reads an object whose "type" is exactly "Password" as a password grant, and any other as a native one.
class ORVALIS_API GrantTypeConverter final : public json::ConverterFor<std::shared_ptr<IGrantType>> {
 public:
  void ReadJson(const json::Value& value, std::shared_ptr<IGrantType>& target, json::Reader& reader) const override;
};

}  // namespace CoreKit::Config
