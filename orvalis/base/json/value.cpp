#include "orvalis/base/json/value.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <unordered_map>
#include <utility>

#include "orvalis/base/json/error.h"
#include "orvalis/base/json/print.h"
#include "orvalis/base/text/ascii.h"
#include "orvalis/base/text/number.h"

namespace Orvalis::json {
namespace {

/// True only when it is cheap to see that no key repeats.
bool PlainlyDistinct(const std::vector<Member>& members) {
  constexpr std::size_t kFewMembers = 24;
  if (members.size() > kFewMembers) return false;
  for (auto member = members.begin(); member != members.end(); ++member) {
    if (std::ranges::find(members.begin(), member, member->Key, &Member::Key) != member) return false;
  }
  return true;
}

std::vector<Member> MergeRepeatedKeys(std::vector<Member> members) {
  std::vector<Member> merged;
  merged.reserve(members.size());
  std::unordered_map<std::string, std::size_t> places;
  for (Member& member : members) {
    const auto [place, isNew] = places.try_emplace(member.Key, merged.size());
    if (isNew) {
      merged.push_back(std::move(member));
    } else {
      merged[place->second].Value = std::move(member.Value);
    }
  }
  return merged;
}

double WidenByDecimalForm(float number) {
  char digits[32];
  double wide = number;
  std::from_chars(digits, std::to_chars(digits, std::end(digits), number).ptr, wide);
  return wide;
}

template <class T>
const T& Expect(const Value& value, std::string_view expected) {
  if (const T* content = value.If<T>()) return *content;
  throw ShapeError("Expected " + std::string(expected) + " but found " + std::string(value.KindName()) + ".");
}

}  // namespace

Object::Object() = default;

Object::Object(std::initializer_list<Member> members) : Object(std::vector<Member>(members)) {}

Object::Object(std::vector<Member> members) : members_(std::move(members)) {
  if (!PlainlyDistinct(members_)) members_ = MergeRepeatedKeys(std::move(members_));
}

const Value* Object::Find(std::string_view key) const {
  const auto member = std::ranges::find(members_, key, &Member::Key);
  return member == members_.end() ? nullptr : &member->Value;
}

const Value* Object::FindIgnoringCase(std::string_view key) const {
  if (const Value* exact = Find(key)) return exact;
  const auto member =
      std::ranges::find_if(members_, [&](const Member& each) { return text::EqualsIgnoreCase(each.Key, key); });
  return member == members_.end() ? nullptr : &member->Value;
}

Value& Object::operator[](std::string_view key) {
  const auto member = std::ranges::find(members_, key, &Member::Key);
  return member == members_.end() ? members_.emplace_back(std::string(key)).Value : member->Value;
}

bool Object::Erase(std::string_view key) {
  const auto member = std::ranges::find(members_, key, &Member::Key);
  if (member == members_.end()) return false;
  members_.erase(member);
  return true;
}

bool Object::operator==(const Object& other) const = default;

Value::Value() noexcept = default;
Value::Value(std::nullptr_t) noexcept {}
Value::Value(double number) noexcept : data_(number) {}
Value::Value(float number) noexcept : data_(WidenByDecimalForm(number)) {}
Value::Value(std::string text) noexcept : data_(std::move(text)) {}
Value::Value(std::string_view text) : data_(std::in_place_type<std::string>, text) {}
Value::Value(const char* text) : Value(std::string_view(text)) {}
Value::Value(Array items) noexcept : data_(std::move(items)) {}
Value::Value(Object members) noexcept : data_(std::move(members)) {}
Value::Value(const Value& other) = default;
Value::Value(Value&& other) noexcept = default;
Value::~Value() = default;

Value& Value::operator=(Value other) noexcept {
  data_ = std::move(other.data_);
  return *this;
}

void Value::SetBool(bool flag) noexcept { data_ = flag; }
void Value::SetSigned(std::int64_t number) noexcept { data_ = number; }

void Value::SetUnsigned(std::uint64_t number) noexcept {
  if (std::in_range<std::int64_t>(number)) return SetSigned(static_cast<std::int64_t>(number));
  data_ = number;
}

bool Value::AsBool() const { return Expect<bool>(*this, "a boolean"); }
const std::string& Value::AsString() const { return Expect<std::string>(*this, "a string"); }
const Array& Value::AsArray() const { return Expect<Array>(*this, "an array"); }
Array& Value::AsArray() { return const_cast<Array&>(std::as_const(*this).AsArray()); }
const Object& Value::AsObject() const { return Expect<Object>(*this, "an object"); }
Object& Value::AsObject() { return const_cast<Object&>(std::as_const(*this).AsObject()); }

double Value::AsDouble() const {
  if (const auto* number = If<std::int64_t>()) return static_cast<double>(*number);
  if (const auto* number = If<std::uint64_t>()) return static_cast<double>(*number);
  return Expect<double>(*this, "a number");
}

const Value* Value::Find(std::string_view key) const { return IsObject() ? AsObject().Find(key) : nullptr; }

std::string Value::Text() const {
  if (IsNull()) return {};
  if (IsString()) return AsString();
  if (IsBool()) return text::FormatBool(AsBool());
  return Print(*this);
}

std::string_view Value::KindName() const {
  if (IsNull()) return "null";
  if (IsBool()) return "a boolean";
  if (IsNumber()) return "a number";
  if (IsString()) return "a string";
  return IsArray() ? "an array" : "an object";
}

bool Value::operator==(const Value& other) const = default;

}  // namespace Orvalis::json
