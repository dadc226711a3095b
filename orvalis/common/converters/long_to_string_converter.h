#pragma once

#include <cstdint>

#include "orvalis/base/json/codecs/scalars.h"

namespace Orvalis::Services::Core {

/// Writes signed 64-bit integers as strings of digits, which no peer rounds. The ordinary reading takes both forms.
class LongToStringConverter : public json::ConverterFor<std::int64_t> {
 public:
  bool CanRead() const override { return false; }

  /// Throws `NotSupportedError`.
  void ReadJson(const json::Value& value, std::int64_t& target, json::Reader& reader) const override;
  json::Value WriteJson(const std::int64_t& source, json::Writer& writer) const override;
};

}  // namespace Orvalis::Services::Core
