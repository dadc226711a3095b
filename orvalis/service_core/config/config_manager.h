#pragma once

#include <memory>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/common/converters/long_to_string_converter.h"
#include "orvalis/native_bridge/config/distro/grant_type_converter.h"
#include "orvalis/native_bridge/config/game_config.h"

namespace Orvalis::Services::Core {

/// Reads a distribution configuration from a text resource, for a game that packages no enciphered one.
struct ORVALIS_API ConfigManager {
  using GrantTypeConverter = CoreKit::Config::GrantTypeConverter;

  /// A new record each time, which is logged without the values of its SDK parameters. Null, with the reason in the
  /// log, if the resource is missing or no configuration. Main thread only.
  static std::shared_ptr<CoreKit::Config::GameConfig> From(std::string_view src);
};

using ValueToStringConverter = LongToStringConverter;

}  // namespace Orvalis::Services::Core
