#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/error.h"

namespace Orvalis::native {

/// The native side refused a call or failed in it, or a value is not of the kind that was expected.
struct ORVALIS_API Failure : Error {
  using Error::Error;
};

enum class ORVALIS_API Kind { Null, Bool, Int32, Text, Handle, Array };

namespace detail {
[[noreturn]] ORVALIS_API void ThrowWrongKind(Kind expected, Kind found);
}

/// What passes to and from the native side. Kinds never convert into each other, since native methods are told apart by
/// them: `true` is not 1, and a 64-bit or floating number does not compile. `H` is how this side refers to an object;
/// the library uses `native::Value`.
template <class H>
class ORVALIS_API BasicValue {
 public:
  using Array = std::vector<BasicValue>;

  BasicValue() = default;
  BasicValue(std::nullptr_t) {}
  BasicValue(std::nullopt_t) {}
  BasicValue(std::same_as<bool> auto flag) : content_(flag) {}
  BasicValue(std::same_as<std::int32_t> auto number) : content_(number) {}
  BasicValue(std::string text) : content_(std::move(text)) {}
  BasicValue(std::string_view text) : content_(std::string(text)) {}

  // What is absent or empty is null.
  BasicValue(const char* text) {
    if (text) content_ = std::string(text);
  }
  BasicValue(const std::optional<std::string>& text) {
    if (text) content_ = *text;
  }
  BasicValue(H handle) {
    if (handle) content_ = std::move(handle);
  }

  /// An array is one value.
  template <class T>
  BasicValue(const std::vector<T>& items) : content_(std::in_place_type<Array>, items.begin(), items.end()) {}

  Kind GetKind() const { return static_cast<Kind>(content_.index()); }
  bool operator==(const BasicValue&) const = default;

  /// As `bool`, `std::int32_t`, `std::string`, `std::optional<std::string>`, a handle or a vector of these; `void`
  /// drops the value. Null reads as an empty text, optional, handle or vector. Any other mismatch throws `Failure`.
  template <class T>
  T As() const {
    const bool null = GetKind() == Kind::Null;
    if constexpr (std::is_void_v<T>) {
      return;
    } else if constexpr (std::same_as<T, BasicValue>) {
      return *this;
    } else if constexpr (std::same_as<T, bool>) {
      return Get<Kind::Bool>();
    } else if constexpr (std::same_as<T, std::int32_t>) {
      return Get<Kind::Int32>();
    } else if constexpr (std::same_as<T, std::string> || std::same_as<T, std::optional<std::string>>) {
      return null ? T() : T(Get<Kind::Text>());
    } else if constexpr (std::same_as<T, H>) {
      return null ? T() : Get<Kind::Handle>();
    } else {
      T items;
      if (null) return items;
      for (const BasicValue& item : Get<Kind::Array>()) items.push_back(item.template As<typename T::value_type>());
      return items;
    }
  }

  /// The text, handle or array itself, which `As` copies: it lives as long as this value. Any other kind, null too,
  /// throws `Failure`.
  template <class T>
    requires std::same_as<T, std::string> || std::same_as<T, H> || std::same_as<T, Array>
  const T& Peek() const {
    if constexpr (std::same_as<T, std::string>) {
      return Get<Kind::Text>();
    } else if constexpr (std::same_as<T, H>) {
      return Get<Kind::Handle>();
    } else {
      return Get<Kind::Array>();
    }
  }

 private:
  template <Kind Wanted>
  const auto& Get() const {
    if (GetKind() != Wanted) detail::ThrowWrongKind(Wanted, GetKind());
    return std::get<static_cast<std::size_t>(Wanted)>(content_);
  }

  std::variant<std::monostate, bool, std::int32_t, std::string, H, Array> content_;  // In the order of `Kind`.
};

/// A plain function that can be called by name with values: `{"onDateSet", [](Object view, int year) { ... }}`. Its
/// parameters are filled by `BasicValue::As`, and methods of one name are told apart by how many they have.
template <class H>
class ORVALIS_API BasicMethod {
 public:
  using Value = BasicValue<H>;

  template <class F>
  BasicMethod(std::string name, F function) : name_(std::move(name)) {
    Hold(std::function(std::move(function)));
  }

  bool Matches(std::string_view name, std::size_t argumentCount) const {
    return name == name_ && argumentCount == arity_;
  }

  /// Only for arguments that it `Matches`.
  Value operator()(std::span<const Value> args) const { return body_(args); }

 private:
  template <class R, class... Params>
  void Hold(std::function<R(Params...)> function) {
    arity_ = sizeof...(Params);
    body_ = [function = std::move(function)](std::span<const Value> args) {
      return Apply(function, args, std::index_sequence_for<Params...>());
    };
  }

  template <class R, class... Params, std::size_t... Index>
  static Value Apply(const std::function<R(Params...)>& function, std::span<const Value> args,
                     std::index_sequence<Index...>) {
    if constexpr (std::is_void_v<R>) {
      function(args[Index].template As<std::remove_cvref_t<Params>>()...);
      return {};
    } else {
      return Value(function(args[Index].template As<std::remove_cvref_t<Params>>()...));
    }
  }

  std::string name_;
  std::size_t arity_ = 0;
  std::function<Value(std::span<const Value>)> body_;
};

}  // namespace Orvalis::native
