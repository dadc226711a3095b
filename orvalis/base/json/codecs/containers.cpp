#include "orvalis/base/json/codecs/containers.h"

namespace Orvalis::json {
namespace {

std::string TupleItemName(std::size_t position) { return "Item" + std::to_string(position + 1); }

}  // namespace

void detail::ReadMap(const Value& value, void* map, const MapType& type, Reader& reader) {
  if (value.IsNull()) return type.Clear(map);
  const Object& entries = reader.ExpectObject(value);
  type.Clear(map);
  for (const Member& entry : entries) {
    if (!type.ReadEntry(entry, map, reader)) reader.Fail("a member's name is not a key of this map");
  }
  if (type.Size(map) != entries.size()) reader.Fail("two members' names give the same key");
}

void detail::ReadTupleItem(const Object& tuple, std::size_t position, void* item, const Type& type, Reader& reader) {
  const std::string name = TupleItemName(position);
  const Cursor::Step step(reader, name);
  if (const Value* value = tuple.FindIgnoringCase(name)) reader.Read(*value, item, type);
}

void detail::WriteTupleItem(Object& tuple, const void* item, const Type& type, Writer& writer) {
  const std::string name = TupleItemName(tuple.size());
  const Cursor::Step step(writer, name);
  tuple[name] = writer.Write(item, type);
}

void Codec<Object>::Read(const Value& value, Object& target, Reader& reader) {
  target = value.IsNull() ? Object() : reader.ExpectObject(value);
}

}  // namespace Orvalis::json
