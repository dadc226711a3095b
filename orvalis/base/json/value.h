#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "orvalis/base/api.h"

namespace Orvalis::json {

/// How deeply arrays and objects may nest, when reading and when writing.
inline constexpr std::size_t kMaxDepth = 128;

class Value;
struct Member;

using Array = std::vector<Value>;

/// Members with distinct keys, in the order they were added. Look-ups are linear.
class ORVALIS_API Object {
 public:
  Object();

  /// A repeated key keeps its first place and its last value.
  Object(std::initializer_list<Member> members);
  explicit Object(std::vector<Member> members);

  /// Null when there is no such member.
  const Value* Find(std::string_view key) const;

  /// Prefers the exact key.
  const Value* FindIgnoringCase(std::string_view key) const;

  /// Adds a null member at the end when the key is new.
  Value& operator[](std::string_view key);

  /// False when there was no such member.
  bool Erase(std::string_view key);

  const Member* begin() const;
  const Member* end() const;
  std::size_t size() const;
  bool empty() const;

  /// Order counts.
  bool operator==(const Object& other) const;

 private:
  std::vector<Member> members_;
};

/// A free tree, null by default: `json::Value tree = json::Object{{"id", 7}, {"tags", json::Array{"a", "b"}}};`
class ORVALIS_API Value {
 public:
  Value() noexcept;
  Value(std::nullptr_t) noexcept;
  Value(std::same_as<bool> auto flag) noexcept : Value() { SetBool(flag); }
  template <std::integral Integer>
    requires(!std::same_as<Integer, bool>)
  Value(Integer number) noexcept : Value() {
    std::signed_integral<Integer> ? SetSigned(static_cast<std::int64_t>(number))
                                  : SetUnsigned(static_cast<std::uint64_t>(number));
  }
  Value(double number) noexcept;
  /// Keeps the shortest decimal form, so that 0.1f is printed as 0.1.
  Value(float number) noexcept;
  Value(std::string text) noexcept;
  Value(std::string_view text);
  Value(const char* text);
  Value(Array items) noexcept;
  Value(Object members) noexcept;

  Value(const Value& other);
  Value(Value&& other) noexcept;
  /// `other` may be a part of this tree.
  Value& operator=(Value other) noexcept;
  ~Value();

  bool IsNull() const { return data_.index() == 0; }
  bool IsBool() const { return If<bool>(); }
  bool IsNumber() const { return If<std::int64_t>() || If<std::uint64_t>() || If<double>(); }
  bool IsString() const { return If<std::string>(); }
  bool IsArray() const { return If<Array>(); }
  bool IsObject() const { return If<Object>(); }

  /// The content if it is held as a `T`, else null. An integer is a `uint64_t` only where `int64_t` is too small.
  template <class T>
  const T* If() const {
    return std::get_if<T>(&data_);
  }

  /// Each throws `ShapeError` for a value of another kind. `FromValue` is the lenient way.
  bool AsBool() const;
  double AsDouble() const;
  const std::string& AsString() const;
  const Array& AsArray() const;
  Array& AsArray();
  const Object& AsObject() const;
  Object& AsObject();

  /// Null when this is no object or has no such member.
  const Value* Find(std::string_view key) const;

  /// A string as it is, null as the empty text, a boolean as "True" or "False", anything else as compact JSON.
  std::string Text() const;

  /// For messages: "null", "a number", "an object" and so on.
  std::string_view KindName() const;

  bool operator==(const Value& other) const;

 private:
  void SetBool(bool flag) noexcept;
  void SetSigned(std::int64_t number) noexcept;
  void SetUnsigned(std::uint64_t number) noexcept;

  std::variant<std::monostate, bool, std::int64_t, std::uint64_t, double, std::string, Array, Object> data_;
};

struct ORVALIS_API Member {
  std::string Key;
  json::Value Value;

  bool operator==(const Member&) const = default;
};

inline const Member* Object::begin() const { return members_.data(); }
inline const Member* Object::end() const { return members_.data() + members_.size(); }
inline std::size_t Object::size() const { return members_.size(); }
inline bool Object::empty() const { return members_.empty(); }

}  // namespace Orvalis::json
