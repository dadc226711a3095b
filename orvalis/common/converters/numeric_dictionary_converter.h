#pragma once

#include <cstdint>
#include <string>

#include "orvalis/base/json/codec.h"
#include "orvalis/base/text/ordered_map.h"

namespace Orvalis::Services::Core {

/// Carries maps that are keyed by an enumeration or an integer as objects whose member names are the keys' texts, and
/// names the member that is no key or repeats one. The maps' own codec already writes that form.
class NumericDictionaryConverter : public json::Converter {
 public:
  using LongValueTypeDictionary = OrderedMap<std::string, std::int64_t>;
  using IntValueTypeDictionary = OrderedMap<std::string, std::int32_t>;

  bool CanConvert(const json::Type& type) const override;
  void Read(const json::Value& value, void* target, const json::Type& type, json::Reader& reader) const override;
};

}  // namespace Orvalis::Services::Core
