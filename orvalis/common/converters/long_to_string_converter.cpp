#include "orvalis/common/converters/long_to_string_converter.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Orvalis::Services::Core {

using OptionalLong = std::optional<std::int64_t>;

bool LongToStringConverter::CanConvert(const json::Type& type) const {
  // Left to its codec, an optional would come back here with its content, as a plain integer.
  return type.Id == typeid(std::int64_t) || type.Id == typeid(OptionalLong);
}

void LongToStringConverter::Read(const json::Value&, void*, const json::Type&, json::Reader&) const {
  throw NotSupportedError("This converter only writes.");
}

json::Value LongToStringConverter::Write(const void* source, const json::Type& type, json::Writer&) const {
  if (type.Id == typeid(std::int64_t)) return std::to_string(*static_cast<const std::int64_t*>(source));
  const auto& number = *static_cast<const OptionalLong*>(source);
  return number ? json::Value(*number) : json::Value();
}

}  // namespace Orvalis::Services::Core
