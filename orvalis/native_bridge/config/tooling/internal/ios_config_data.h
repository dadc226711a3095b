#pragma once

#include <cstdint>
#include <string>

#include "orvalis/base/json/field.h"
#include "orvalis/base/text/enum.h"

namespace CoreKit::Config {

namespace json = Orvalis::json;

ORVALIS_ENUM(EiOSArea, std::int32_t, iOS_CN = 0, iOS_HK = 1, iOS_MO = 2, iOS_TW = 3, iOS_OverSea = 4);

/// How the build tools list one iOS region.
struct iOSConfigData {
  EiOSArea Local = EiOSArea::iOS_CN;
  std::string ConfigName;
  std::string TitleName;
  std::int32_t index = 0;

  static constexpr auto kFields =
      std::tuple{json::Field("Local", &iOSConfigData::Local), json::Field("ConfigName", &iOSConfigData::ConfigName),
                 json::Field("TitleName", &iOSConfigData::TitleName), json::Field("index", &iOSConfigData::index)};
};

}  // namespace CoreKit::Config
