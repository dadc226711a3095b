/*
 * Builds HTTP clients that share one time-out, and signs a client in by putting a bearer token in
 * its default headers, so that the caller need not add it to each request.
 */
#include "tests/support/test_backend.h"

namespace Orvalis::test {

std::shared_ptr<http::Client> TestBackend::NewClient(http::Decoding decoding, const std::string& baseAddress) {
  auto client = std::make_shared<http::Client>(
      http::ClientOptions{.BaseAddress = http::Uri::Parse(baseAddress), .Decode = decoding});
  client->SetTimeout(kTimeout);
  return client;
}

void TestBackend::SetBearer(http::Client& client, const std::string& token) {
  client.EditDefaultHeaders([&](http::Headers& headers) { headers.Set("Authorization", "Bearer " + token); });
}

}  // namespace Orvalis::test
