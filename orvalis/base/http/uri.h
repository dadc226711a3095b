#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"

namespace Orvalis::http {

/// An absolute URI (RFC 3986) in normal form: scheme and host in lower case, no dot segments, and whatever may not
/// stand in a path or query percent-encoded. A user name and password are dropped, so they are never sent or logged.
class ORVALIS_API Uri {
 public:
  /// Ignores surrounding white space. Throws `FormatError` for an empty text, a relative reference or a bad host or
  /// port, saying which; the message never quotes the text, whose user info or query may hold a secret.
  static Uri Parse(std::string_view text);
  static std::optional<Uri> TryParse(std::string_view text);

  /// Whether the text begins with a scheme, and so needs no base.
  static bool IsAbsolute(std::string_view text);

  /// Where `reference`, relative or absolute, leads from here. Throws `FormatError` for a bad host or port.
  Uri Resolve(std::string_view reference) const;
  std::optional<Uri> TryResolve(std::string_view reference) const;

  const std::string& Scheme() const { return scheme_; }
  bool IsHttps() const { return scheme_ == "https"; }
  bool IsHttpOrHttps() const { return IsHttps() || scheme_ == "http"; }
  /// An IPv6 address comes without brackets.
  const std::string& Host() const { return host_; }
  /// The given port, else that of the scheme, else 0.
  std::uint16_t Port() const { return port_; }
  /// At least "/" for http and https.
  const std::string& Path() const { return path_; }
  std::string PathAndQuery() const { return path_ + query_; }

  /// "scheme://host", and ":port" unless it is the scheme's own.
  std::string Origin() const;
  std::string ToString() const { return Origin() + path_ + query_ + fragment_; }

  bool operator==(const Uri&) const = default;

 private:
  struct Parts;

  Uri() = default;
  // On failure, `fault` says what is wrong, in words that quote nothing of the text.
  static std::optional<Uri> Build(const Parts& parts, const Uri* base, std::string_view& fault);
  std::string_view ReadAuthority(std::string_view authority);

  std::string scheme_;
  bool hasAuthority_ = false;
  std::string host_;
  std::uint16_t port_ = 0;
  std::string path_;
  std::string query_;     // With its "?".
  std::string fragment_;  // With its "#".
};

}  // namespace Orvalis::http
