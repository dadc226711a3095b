#pragma once

#include <gmock/gmock.h>

#include <exception>
#include <memory>
#include <stdexcept>

#include "orvalis/common/results/api_exception.h"
#include "tests/support/test_backend.h"

namespace Orvalis::test {

/// For tests of the backend's clients: an engine, the backend, and an HTTP client for it that nobody is signed in on.
class ApiFixture : public testing::Test {
 protected:
  using ApiException = Services::Core::Errors::ApiException;

  template <class T>
  std::exception_ptr FailureOf(const Task<T>& task) {
    engine.RunUntil([&] { return task.IsDone(); });
    return task.Failure();
  }

  /// Any other outcome ends the test.
  template <class T>
  ApiException ApiFailureOf(const Task<T>& task) {
    const std::exception_ptr failure = FailureOf(task);
    if (const auto* error = ErrorAs<ApiException>(failure)) return *error;
    throw std::logic_error("Expected an ApiException, but got " + (failure ? Describe(failure) : "a success"));
  }

  TestEngine engine;
  TestBackend backend{engine};
  sandbox::Server& server = backend.Server();
  std::shared_ptr<http::Client> httpClient = TestBackend::NewClient();
};

}  // namespace Orvalis::test
