#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "orvalis/base/text/enum.h"
#include "orvalis/base/text/ordered_map.h"

namespace Orvalis::Utils {

ORVALIS_ENUM(Protocol, std::int32_t, file, ftp, http, https, ed2k);

class IUrlFix;

/// A server's URL, put together piece by piece:
///
///     Url::CreateUrl().SetHostname(host).SetPort(7233).SetPath("addr").SetParam("game", name).ToString()
struct Url {
  using Params = OrderedMap<std::string, std::string>;

  Utils::Protocol Protocol = Utils::Protocol::http;
  std::string Hostname;
  std::uint16_t Port = 80;
  /// What follows the first "/".
  std::string Path;
  /// The query. All copies of a `Url` share it, without a lock.
  std::shared_ptr<Params> ParamsDic = std::make_shared<Params>();

  static Url CreateUrl() { return {}; }

  /// Each changes this value and gives a copy of it.
  Url SetProtcol(Utils::Protocol protocol);
  Url SetHostname(std::string hostname);
  Url SetPort(std::uint16_t port);
  Url SetPath(std::string path);
  /// An absent key is refused with an error in the log.
  Url SetParam(std::optional<std::string_view> key, std::string value);

  /// The text of a copy that has been through every rewrite rule. The port is always written, and only the parameters'
  /// values are escaped. A parameter with an empty key or value is left out, with a warning in the log that
  /// repeats the query so far: keep secrets out of the parameters.
  std::string ToString() const;

  /// The runtime's rewrite rules, which apply in the order of adding and at first hold one `HttpsUrlFix`. A rule is
  /// held at most once. Change them only while no other thread builds a URL's text.
  static void AddUrlFix(std::shared_ptr<IUrlFix> fix);
  static void RemoveUrlFix(const std::shared_ptr<IUrlFix>& fix);
  static void ClearUrlFix();
};

/// A rewrite rule. It is called from any thread.
class IUrlFix {
 public:
  virtual ~IUrlFix() = default;

  virtual Url FixUrl(Url url) = 0;
};

/// Moves a host of `BuildSettings::HttpsHostPrefixes` to HTTPS on its own port. If the common configuration says so,
/// moves any other plain-HTTP URL to HTTPS on its port plus 10000, which wraps at 65536.
class HttpsUrlFix final : public IUrlFix {
 public:
  Url FixUrl(Url url) override;
};

}  // namespace Orvalis::Utils
