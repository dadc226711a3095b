/*
 * Fills a map from a JSON object member by member, and wraps a bad or repeated key in an error
 * that names the member.
 */
#include "orvalis/common/converters/numeric_dictionary_converter.h"

#include "orvalis/base/text/format.h"
#include "orvalis/base/type_name.h"

namespace Orvalis::Services::Core {
namespace {

using Key = json::MapType::Key;

// `auto` keeps the cause's own type; a base-class parameter would slice it before
// `std::make_exception_ptr` copies it.
[[noreturn]] void FailBecause(const json::Member& member, const auto& cause) {
  throw json::ShapeError("failed to parse json property " + member.Key, std::make_exception_ptr(cause));
}

[[noreturn]] void FailNoKey(const json::Member& member, const json::MapType& map) {
  const std::string keyType = TypeName(map.KeyId);
  if (map.KeyKind == Key::Enumeration) FailBecause(member, ArgumentError(keyType + " has no such value."));
  throw json::ShapeError(text::Format("failed to parse json property {0} into {1}", member.Key, keyType));
}

}  // namespace

bool NumericDictionaryConverter::CanConvert(const json::Type& type) const {
  return type.Map && type.Map->KeyKind != Key::Text;
}

void NumericDictionaryConverter::Read(const json::Value& value, void* target, const json::Type& type,
                                      json::Reader& reader) const {
  if (!type.Map) reader.Fail("the target is not a map");
  const json::MapType& map = *type.Map;
  // Clearing comes before the null test, so null gives an empty map. A throw further down leaves
  // the entries read so far in the target.
  map.Clear(target);
  if (value.IsNull()) return;
  for (const json::Member& member : reader.ExpectObject(value)) {
    const std::size_t sizeBefore = map.Size(target);
    if (!map.ReadEntry(member, target, reader)) FailNoKey(member, map);
    // A repeated key adds no entry: with one held, a second member for that key leaves the size at
    // 1.
    if (map.Size(target) == sizeBefore) FailBecause(member, ArgumentError("The map holds that key already."));
  }
}

}  // namespace Orvalis::Services::Core
