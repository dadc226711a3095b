#include "orvalis/base/json/codec.h"

#include <fmt/core.h>

#include <utility>

#include "orvalis/base/scope_exit.h"

namespace Orvalis::json {
namespace {

void ReadByCodec(const Value& value, void* target, const Type& type, Reader& reader) {
  if (!type.Read) reader.Fail("this type cannot be read");
  type.Read(value, target, reader);
}

Value WriteByCodec(const void* source, const Type& type, Writer& writer) {
  if (!type.Write) writer.Fail("this type cannot be written");
  return type.Write(source, writer);
}

}  // namespace

const Settings& Settings::None() {
  static const Settings none;
  return none;
}

Cursor::Step::Step(Cursor& cursor, std::string_view key) : Step(cursor, key, kNoIndex) {}

Cursor::Step::Step(Cursor& cursor, std::size_t index) : Step(cursor, {}, index) {}

Cursor::Step::Step(Cursor& cursor, std::string_view key, std::size_t index)
    : cursor_(cursor), parent_(cursor.step_), key_(key), index_(index), depth_(parent_ ? parent_->depth_ + 1 : 1) {
  if (depth_ > kMaxDepth) cursor.Fail("the value is nested too deeply or contains itself");
  cursor.step_ = this;
}

std::string Cursor::Path() const {
  std::string path;
  for (const Step* step = step_; step; step = step->parent_) {
    path.insert(0, step->index_ == Step::kNoIndex ? fmt::format(".{}", step->key_) : fmt::format("[{}]", step->index_));
  }
  return "$" + path;
}

void Cursor::Fail(std::string_view problem) const { throw ShapeError(fmt::format("At {}: {}.", Path(), problem)); }

void Reader::Read(const Value& value, void* target, const Type& type) {
  const ScopeExit restore([this, consuming = consuming_] { consuming_ = consuming; });
  for (const auto& converter : Options().Converters) {
    if (!converter->CanRead() || !converter->CanConvert(type)) continue;
    consuming_ = false;
    return converter->Read(value, target, type, *this);
  }
  if (!type.SinglePass) consuming_ = false;
  ReadByCodec(value, target, type, *this);
}

void Reader::Consume(Value tree, void* target, const Type& type) {
  const ScopeExit restore([this, consuming = std::exchange(consuming_, true)] { consuming_ = consuming; });
  Read(tree, target, type);
}

void Reader::Release(const Value& part) const {
  // The part belongs to the tree that `Consume` owns, which is not const.
  if (consuming_) const_cast<Value&>(part) = nullptr;
}

const std::string& Reader::ExpectString(const Value& value) const {
  if (const auto* string = value.If<std::string>()) return *string;
  FailExpecting("a string", value);
}

const Array& Reader::ExpectArray(const Value& value) const {
  if (const auto* array = value.If<Array>()) return *array;
  FailExpecting("an array", value);
}

const Object& Reader::ExpectObject(const Value& value) const {
  if (const auto* object = value.If<Object>()) return *object;
  FailExpecting("an object", value);
}

void Reader::FailExpecting(std::string_view what, const Value& found) const {
  Fail(fmt::format("expected {} but found {}", what, found.KindName()));
}

Value Writer::Write(const void* source, const Type& type) {
  for (const auto& converter : Options().Converters) {
    if (converter->CanWrite() && converter->CanConvert(type)) return converter->Write(source, type, *this);
  }
  return WriteByCodec(source, type, *this);
}

void Converter::Read(const Value& value, void* target, const Type& type, Reader& reader) const {
  ReadByCodec(value, target, type, reader);
}

Value Converter::Write(const void* source, const Type& type, Writer& writer) const {
  return WriteByCodec(source, type, writer);
}

}  // namespace Orvalis::json
