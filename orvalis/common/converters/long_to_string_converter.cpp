#include "orvalis/common/converters/long_to_string_converter.h"

namespace Orvalis::Services::Core {

void LongToStringConverter::ReadJson(const json::Value&, std::int64_t&, json::Reader&) const {
  throw NotSupportedError("This converter only writes.");
}

json::Value LongToStringConverter::WriteJson(const std::int64_t& source, json::Writer&) const {
  return std::to_string(source);
}

}  // namespace Orvalis::Services::Core
