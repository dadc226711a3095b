#pragma once

#include <optional>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "orvalis/base/async/observable.h"
#include "orvalis/common/results/result.h"

/// Operators on streams of results. Each applies its step to one side and lets the other pass, so a chain stops at its
/// first error:
///
///     return CheckAccountType(account) | AndThen(CheckNetwork) | AndThen(SendLogin) | OrElse(ExplainFailure);
///
/// A step runs on the thread that delivers the element, and what it throws fails the stream. The elements may be
/// optional; an absent one fails the stream with `ArgumentError`.
namespace Orvalis::Services::Accounts::Utils {
inline namespace ObservableResultExtension {
namespace operators {

template <class Apply>
struct Operator {
  template <class Element>
  friend auto operator|(const Observable<Element>& source, const Operator& self) {
    return self.apply(source);
  }

  Apply apply;
};

template <class Apply>
Operator(Apply) -> Operator<Apply>;

/// Throws, after a console line if `dataType` is given.
[[noreturn]] void RefuseAbsent(std::string_view operation, const std::type_info* dataType);
void LogMappedError();

enum class IfAbsent { Fail, LogAndFail };

template <class T, class E>
Observable<Core::Result<T, E>> Present(Observable<Core::Result<T, E>> source, std::string_view, IfAbsent) {
  return source;
}

template <class T, class E>
Observable<Core::Result<T, E>> Present(Observable<std::optional<Core::Result<T, E>>> source, std::string_view operation,
                                       IfAbsent ifAbsent) {
  return source.Map([=](std::optional<Core::Result<T, E>> element) {
    if (!element) RefuseAbsent(operation, ifAbsent == IfAbsent::LogAndFail ? &typeid(T) : nullptr);
    return std::move(*element);
  });
}

}  // namespace operators

/// Follows each success with the stream that `selector(data)` returns. Those streams run side by side.
auto AndThen(auto selector) {
  return operators::Operator{[selector](const auto& source) {
    return Present(source, "AndThen", operators::IfAbsent::LogAndFail).FlatMap([selector](const auto& result) {
      using Next = decltype(selector(result.Data()));
      return result.IsOk() ? selector(result.Data()) : Next::Just(Next::ValueType::Err(result.Error()));
    });
  }};
}

/// Follows each error with the stream that `selector(error)` returns. Those streams run side by side.
auto OrElse(auto selector) {
  return operators::Operator{[selector](const auto& source) {
    return Present(source, "OrElse", operators::IfAbsent::Fail).FlatMap([selector](const auto& result) {
      using Next = decltype(selector(result.Error()));
      return result.IsOk() ? Next::Just(Next::ValueType::Ok(result.Data())) : selector(result.Error());
    });
  }};
}

/// Replaces the data of each success by `selector(data)`.
auto Map(auto selector) {
  return operators::Operator{[selector](const auto& source) {
    return Present(source, "Map", operators::IfAbsent::Fail).Map([selector](const auto& result) {
      return result.Map(selector);
    });
  }};
}

/// Replaces each error by `selector(error)`, and writes a console line for every element.
auto MapErr(auto selector) {
  return operators::Operator{[selector](const auto& source) {
    return Present(source, "MapErr", operators::IfAbsent::LogAndFail)
        .Map([selector]<class T, class E>(const Core::Result<T, E>& result) {
          using Mapped = Core::Result<T, std::decay_t<decltype(selector(result.Error()))>>;
          Mapped mapped = result.IsOk() ? Mapped::Ok(result.Data()) : Mapped::Err(selector(result.Error()));
          operators::LogMappedError();
          return mapped;
        });
  }};
}

}  // namespace ObservableResultExtension
}  // namespace Orvalis::Services::Accounts::Utils
