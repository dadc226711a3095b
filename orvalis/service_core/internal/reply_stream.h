#pragma once

#include <exception>
#include <type_traits>
#include <utility>

#include "orvalis/base/async/observable.h"

namespace Orvalis::Services::Core::detail {

template <class T>
Task<> DeliverOnPool(Task<T> request, Observer<T> out) {
  try {
    out.Complete(co_await std::move(request).ResumeOn(Context::Pool));
  } catch (...) {
    out.Fail(std::current_exception());
  }
}

/// The outcome of the request that `send` starts at each subscription. Unlike `Observable::FromTask`, it never needs
/// the main thread.
template <class Send, class T = typename std::invoke_result_t<const Send&>::ValueType>
Observable<T> ReplyTo(Send send) {
  return Observable<T>::Create([send](Observer<T> out) { DeliverOnPool(send(), std::move(out)).Forget(); });
}

}  // namespace Orvalis::Services::Core::detail
