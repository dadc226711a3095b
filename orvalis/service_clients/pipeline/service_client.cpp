/*
 * Builds the HTTP request for an operation and hands it to `detail::Perform`. `Start` is a plain
 * function called from the coroutine `Run`, so the URL, headers and record text are settled before
 * it returns, and what it throws ends up in the task of `Run`. The pending call shares ownership
 * of the HTTP client, rules and reader, and holds no pointer to this object. Only the base URL
 * needs the mutex, since the other members are const or atomic.
 */
#include "orvalis/service_clients/pipeline/service_client.h"

#include <cstddef>

#include "orvalis/base/io/compression.h"
#include "orvalis/base/json/print.h"
#include "orvalis/base/text/unicode.h"
#include "orvalis/service_clients/pipeline/client_rules.h"
#include "orvalis/service_clients/pipeline/internal/call.h"

namespace Orvalis::Services {
namespace {

// Counted in UTF-16 units, not bytes: 300 characters of three UTF-8 bytes each make 900 bytes but
// count as 300, and go out plain.
constexpr std::size_t kShortestCompressedText = 800;

}  // namespace

ServiceClient::ServiceClient(std::string baseUrl, std::shared_ptr<http::Client> httpClient)
    : ServiceClient(std::move(baseUrl), std::move(httpClient), {}) {}

ServiceClient::ServiceClient(std::string baseUrl, std::shared_ptr<http::Client> httpClient, ClientRules rules)
    : http_(std::move(httpClient)),
      rules_(std::make_shared<ClientRules>(std::move(rules))),
      baseUrl_(std::move(baseUrl)) {
  // The parameter has been moved from by now, so the check reads the member.
  if (!http_) throw ArgumentError("A service client needs an HTTP client.");
}

const json::Settings& ServiceClient::JsonSerializerSettings() const { return rules_->SerializerSettings; }

std::string ServiceClient::BaseUrl() const {
  const std::scoped_lock lock(mutex_);
  return baseUrl_;
}

void ServiceClient::SetBaseUrl(std::string baseUrl) {
  const std::scoped_lock lock(mutex_);
  baseUrl_ = std::move(baseUrl);
}

Task<> ServiceClient::Start(const Operation& operation, std::optional<detail::ReplyTarget> target,
                            std::stop_token stop) const {
  http::Request request{
      .Method = operation.Method, .Url = UrlOf(operation.Route.Path), .CarriesSecrets = rules_->CarriesSecrets};
  if (operation.RecordType) {
    AttachRecord(operation, request);
  } else if (operation.Method != http::Method::Get) {
    request.Headers.Add("Content-Type", "application/json; charset=utf-8");
  }
  if (target) request.Headers.Add("Accept", "application/json");
  request.Headers.Add("Accept-Encoding", "gzip");
  return detail::Perform({http_, rules_, Reader(), operation.Route.NotFoundMessage, target}, std::move(request),
                         std::move(stop));
}

std::string ServiceClient::UrlOf(std::string_view path) const {
  std::string url = BaseUrl();
  // In "host/api//" the last other character is at 7, so the cut is at 8. If the URL is empty or
  // all slashes, `npos + 1` wraps to 0 and the path stands alone.
  url.erase(url.find_last_not_of('/') + 1);
  return url += path;
}

void ServiceClient::AttachRecord(const Operation& operation, http::Request& request) const {
  // Where the rules do not require a record, a missing one goes out as a JSON null, not as an
  // empty body.
  if (!operation.Record && rules_->RequiresRecord) throw ArgumentError("The argument \"body\" is missing.");
  json::Writer writer(JsonSerializerSettings());
  const std::string text =
      json::Print(operation.Record ? writer.Write(operation.Record, *operation.RecordType) : nullptr);

  request.Headers.Add("Content-Type", "application/json");
  if (compressRequests_ && text::Utf16Length(text) >= kShortestCompressedText) {
    request.Headers.Add("Content-Encoding", "gzip");
    request.Body = io::Compress(AsBytes(text));
  } else {
    request.Body = ToBytes(text);
  }
}

}  // namespace Orvalis::Services
