#pragma once

#include <gmock/gmock.h>

#include <optional>
#include <string>

#include "orvalis/base/http/client.h"
#include "orvalis/base/http/network.h"
#include "sandbox/server/server.h"
#include "tests/support/test_runtime.h"

namespace Orvalis::http {

using namespace std::chrono_literals;
using sandbox::Fault;
using sandbox::Reply;
using testing::ElementsAre;
using testing::Pair;

class HttpFixture : public testing::Test {
 protected:
  HttpFixture() { server.On("/ok", Reply::Text("fine")); }

  std::string TextOf(Task<Response> reply) { return runtime.Await(runtime.Await(std::move(reply)).ReadText()); }

  template <class T>
  std::exception_ptr FailureOf(const Task<T>& task) {
    runtime.RunUntil([&] { return task.IsDone(); });
    return task.Failure();
  }

  /// The kind of a `RequestError`; nothing for any other outcome.
  template <class T>
  std::optional<TransportFailure> RequestFailureOf(const Task<T>& task) {
    const std::exception_ptr failure = FailureOf(task);
    return ErrorAs<RequestError>(failure) ? TransportFailureOf(failure) : std::nullopt;
  }

  template <class T>
  bool TimesOut(const Task<T>& task) {
    const auto* cancelled = ErrorAs<CancelledError>(FailureOf(task));
    return cancelled && ErrorAs<TimeoutError>(cancelled->Cause());
  }

  sandbox::Server server;
  test::TestRuntime runtime;
};

}  // namespace Orvalis::http
