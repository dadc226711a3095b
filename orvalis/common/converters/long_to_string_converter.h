#pragma once

#include "orvalis/base/api.h"
#include "orvalis/base/json/codec.h"

namespace Orvalis::Services::Core {

/// Writes signed 64-bit integers as strings of digits, which no peer rounds. An optional one stays a number. It never
/// reads, since the ordinary reading takes both forms.
class ORVALIS_API LongToStringConverter : public json::Converter {
 public:
  bool CanConvert(const json::Type& type) const override;
  bool CanRead() const override { return false; }

  /// Throws `NotSupportedError`.
  void Read(const json::Value& value, void* target, const json::Type& type, json::Reader& reader) const override;
  json::Value Write(const void* source, const json::Type& type, json::Writer& writer) const override;
};

}  // namespace Orvalis::Services::Core
