/*
 * Turns the pieces of a server address into text, after rewrite rules have had their say. The
 * setters fill a `Url`; `ToString` copies it, hands the copy from rule to rule and appends the
 * query. The rules sit in a slot of the current runtime, so changing them also affects URLs that
 * were put together earlier.
 */
#include "orvalis/common/url/url.h"

#include <algorithm>
#include <vector>

#include "orvalis/base/text/encoding.h"
#include "orvalis/common/config/common_config.h"
#include "orvalis/common/log/log_helper.h"
#include "orvalis/platform/build_settings.h"

namespace Orvalis::Utils {
namespace {

struct UrlRules {
  // `ClearUrlFix` drops this default too.
  std::vector<std::shared_ptr<IUrlFix>> Fixes = {std::make_shared<HttpsUrlFix>()};
};

std::vector<std::shared_ptr<IUrlFix>>& Fixes() { return Runtime::Current().Slot<UrlRules>().Fixes; }

std::string WithoutQuery(const Url& url) {
  return text::Format("{0}://{1}:{2}/{3}", url.Protocol, url.Hostname, url.Port, url.Path);
}

// With a=1, an empty b and c=2, the query grows to "?a=1&c=2&" and then loses its last character.
std::string WithQuery(const Url& url) {
  std::string built = WithoutQuery(url) + "?";
  for (const auto& [key, value] : *url.ParamsDic) {
    if (key.empty() || value.empty()) {
      Log::LogHelper::Instance().LogWarning(
          text::Format("组装到{0} 有空的参数 key：{1}，value：{2}。", built, key, value));
    } else {
      built += key + "=" + text::PercentEncode(value) + "&";
    }
  }
  built.pop_back();  // The last "&", or the "?" if nothing follows it.
  return built;
}

bool IsHttpsHost(std::string_view host) {
  return std::ranges::any_of(BuildSettings::Current().HttpsHostPrefixes,
                             [&](const std::string& prefix) { return host.starts_with(prefix); });
}

}  // namespace

Url Url::SetProtcol(Utils::Protocol protocol) {
  Protocol = protocol;
  return *this;
}

Url Url::SetHostname(std::string hostname) {
  Hostname = std::move(hostname);
  return *this;
}

Url Url::SetPort(std::uint16_t port) {
  Port = port;
  return *this;
}

Url Url::SetPath(std::string path) {
  Path = std::move(path);
  return *this;
}

Url Url::SetParam(std::optional<std::string_view> key, std::string value) {
  // A key that is present but empty passes here and is left out later, by `WithQuery`.
  if (key) {
    (*ParamsDic)[*key] = std::move(value);
  } else {
    Log::LogHelper::Instance().LogError(
        text::Format("构建{0}的时候参数的Key为空，对应value是{1}。", WithoutQuery(*this), value));
  }
  return *this;
}

std::string Url::ToString() const {
  // The copy still shares `ParamsDic`, so a rule that sets a parameter changes the original as
  // well.
  Url fixed = *this;
  for (const auto& fix : Fixes()) fixed = fix->FixUrl(fixed);
  return WithQuery(fixed);
}

void Url::AddUrlFix(std::shared_ptr<IUrlFix> fix) {
  // Rules are compared by pointer: two separate `HttpsUrlFix` objects can both be held.
  if (fix && std::ranges::find(Fixes(), fix) == Fixes().end()) Fixes().push_back(std::move(fix));
}

void Url::RemoveUrlFix(const std::shared_ptr<IUrlFix>& fix) { std::erase(Fixes(), fix); }

void Url::ClearUrlFix() { Fixes().clear(); }

Url HttpsUrlFix::FixUrl(Url url) {
  constexpr int kHttpsPortOffset = 10000;
  // A listed host is moved whatever its protocol, and keeps its port.
  if (IsHttpsHost(url.Hostname)) {
    url.Protocol = Protocol::https;
  } else if (Common::CommonConfig::Config()->UseHttps() && url.Protocol == Protocol::http) {
    url.Protocol = Protocol::https;
    // Port 7233 becomes 17233. The test for http above keeps a second pass from adding the offset
    // again.
    url.Port = static_cast<std::uint16_t>(url.Port + kHttpsPortOffset);
  }
  return url;
}

}  // namespace Orvalis::Utils
