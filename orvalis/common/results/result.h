#pragma once

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "orvalis/base/api.h"
#include "orvalis/base/error.h"
#include "orvalis/common/results/error_text.h"

namespace Orvalis::Services::Core {

/// An error result was unwrapped. The message is the error value's text form.
template <class E>
class ORVALIS_API ResultException : public Orvalis::Error {
 public:
  explicit ResultException(E error) : Orvalis::Error(detail::ErrorText(error)), error_(std::move(error)) {}

  const E& Error() const { return error_; }

 private:
  E error_;
};

/// The outcome of an operation: a success with a `T`, or an error with an `E`. A plain value; name a pair by an alias:
///
///     using TimeResult = Result<DateTimeOffset, Failure<TimeErrorKind>>;
///     co_return TimeResult::Ok(now);
template <class T, class E>
class [[nodiscard]] ORVALIS_API Result {
 public:
  using DataType = T;
  using ErrorType = E;
  using ResultException = Core::ResultException<E>;

  /// An error, with both values at their defaults.
  Result() = default;

  static Result Ok(T data) {
    Result result;
    result.ok_ = true;
    result.SetData(std::move(data));
    return result;
  }

  static Result Err(E error) {
    Result result;
    result.SetError(std::move(error));
    return result;
  }

  bool IsOk() const { return ok_; }

  /// The data of a success. Throws `ResultException` for an error.
  const T& Unwrap() const& {
    ThrowUnlessOk();
    return *data_;
  }
  T Unwrap() && {
    ThrowUnlessOk();
    return std::move(*data_);
  }

  T UnwrapOr(T defaultValue) const { return ok_ ? *data_ : std::move(defaultValue); }

  /// A success with `func(data)`, or the same error without calling `func`.
  template <class F, class Mapped = Result<std::decay_t<std::invoke_result_t<F&, const T&>>, E>>
  Mapped Map(F func) const {
    return ok_ ? Mapped::Ok(std::invoke(func, *data_)) : Mapped::Err(Error());
  }

  /// Neither looks at the outcome: a value that was never set reads as its type's default, or throws
  /// `InvalidOperationError` if the type has none.
  const T& Data() const { return OrDefault(data_); }
  const E& Error() const { return OrDefault(error_); }

  /// Neither changes the outcome.
  void SetData(T data) { data_.emplace(std::move(data)); }
  void SetError(E error) { error_.emplace(std::move(error)); }

 private:
  template <class V>
  static const V& OrDefault(const std::optional<V>& value) {
    if (value) return *value;
    if constexpr (std::is_default_constructible_v<V>) {
      static const V kDefault = V();
      return kDefault;
    } else {
      throw InvalidOperationError("The result holds no such value.");
    }
  }

  void ThrowUnlessOk() const {
    if (!ok_) throw ResultException(Error());
  }

  bool ok_ = false;
  std::optional<T> data_;
  std::optional<E> error_;
};

/// Results are values, so the contract and its implementation are one type.
template <class T, class E>
using IResult = Result<T, E>;

}  // namespace Orvalis::Services::Core
