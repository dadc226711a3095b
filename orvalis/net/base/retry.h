#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"
#include "orvalis/base/bytes.h"
#include "orvalis/base/type_name.h"
#include "orvalis/net/base/error_callback.h"

/// The one loop behind `BaseApi::ReCallRpc` and `BaseApi::ReCall`.
namespace Orvalis::Base::retry {

/// Between two tries.
inline constexpr std::int16_t kPauseMs = 500;

struct ORVALIS_API Plan {
  /// How the loop calls itself in the log.
  std::string Label;
  bool LogsFailures = false;
  Net::ErrorCallback OnGiveUp;
  std::int32_t Tries = 0;
};

/// Runs `attempt`, on the caller's context, until it gives true. False when the tries are used up.
ORVALIS_API Task<bool> Repeat(std::function<Task<bool>()> attempt, Plan plan);

/// What the tasks of `Source` give when they give anything.
template <class Source>
using DataOf = typename std::invoke_result_t<Source&>::ValueType::value_type;

template <class Source, class Handler>
using ResultOf = std::invoke_result_t<Handler&, DataOf<Source>&>;

template <class T>
std::string NameOf() {
  return std::same_as<T, Bytes> ? "Bytes" : TypeName<T>();
}

/// Hands the first data that `source` brings to `handler`, whose failure is not retried.
template <class Source, class Handler>
Task<ResultOf<Source, Handler>> Run(Source source, Handler handler, Plan plan) {
  std::optional<DataOf<Source>> data;         // NOLINTNEXTLINE(cppcoreguidelines-avoid-capturing-lambda-coroutines)
  const auto attempt = [&]() -> Task<bool> {  // This frame waits for every attempt, so the captures hold.
    data = co_await source();
    co_return data.has_value();
  };
  if (co_await Repeat(std::cref(attempt), std::move(plan))) co_return handler(*data);
  co_return ResultOf<Source, Handler>();
}

}  // namespace Orvalis::Base::retry
