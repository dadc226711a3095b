/*
 * Turns text into a normalised URI, or resolves a reference against one. Parts cuts the text into
 * views, and Build escapes the pieces, takes over from the base what the reference lacks, removes
 * dot segments and checks the host. Parse and TryParse call it without a base, Resolve and
 * TryResolve with one; the Try forms return nothing where the others throw. The views in Parts
 * point into the caller's text, so they must not outlive it.
 */
#include "orvalis/base/http/uri.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>

#include "orvalis/base/error.h"
#include "orvalis/base/http/address.h"
#include "orvalis/base/text/ascii.h"

namespace Orvalis::http {
namespace {

constexpr auto kNowhere = std::string_view::npos;

bool IsAlphanumericOr(std::string_view marks, char c) {
  return text::IsAsciiLetter(c) || text::IsAsciiDigit(c) || marks.find(c) != kNowhere;
}

bool ConsistsOf(std::string_view marks, std::string_view text) {
  return std::ranges::all_of(text, [&](char c) { return IsAlphanumericOr(marks, c); });
}

/// Cuts off and returns the end of `text`, from `position` on.
std::string_view CutFrom(std::string_view& text, std::size_t position) {
  // A search that found nothing passes npos, which cuts off an empty tail.
  const std::string_view tail = text.substr(std::min(position, text.size()));
  text.remove_suffix(tail.size());
  return tail;
}

// Empty if there is no scheme: "a/b:c" has none, as "/" may not stand in one, while
// "localhost:8080" has the scheme "localhost". A found colon also means that text[0] exists.
std::string_view SchemeOf(std::string_view text) {
  const std::size_t colon = text.find(':');
  const std::string_view scheme = text.substr(0, colon);
  return colon != kNowhere && text::IsAsciiLetter(text[0]) && ConsistsOf("+-.", scheme) ? scheme : "";
}

std::uint16_t DefaultPort(std::string_view scheme) { return scheme == "https" ? 443 : scheme == "http" ? 80 : 0; }

bool StartsWithEscape(std::string_view text) {
  const auto isHex = [](char c) { return std::string_view("0123456789abcdef").find(text::ToLower(c)) != kNowhere; };
  return text.size() >= 3 && text[0] == '%' && isHex(text[1]) && isHex(text[2]);
}

// Keeps escapes that are already there, so escaping twice changes nothing: "a b%20" becomes
// "a%20b%20", but "100%" becomes "100%25".
std::string Escaped(std::string_view text) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string escaped;
  for (; !text.empty(); text.remove_prefix(1)) {
    const auto byte = static_cast<unsigned char>(text[0]);
    if (IsAlphanumericOr("/-._~?#[]@!$&'()*+,;=:", text[0]) || StartsWithEscape(text)) {
      escaped += text[0];
    } else {
      escaped += {'%', kDigits[byte >> 4], kDigits[byte & 15]};
    }
  }
  return escaped;
}

/// `path` is empty or begins with "/".
std::string WithoutDotSegments(std::string_view path) {
  std::string result;
  // For "/a/b/../c" the result grows to "/a/b", drops back to "/a" and ends as "/a/c". A ".." with
  // nothing left to drop is ignored, and a dot segment at the end leaves a slash, so "/a/.." gives
  // "/".
  while (!path.empty()) {
    const std::string_view segment = path.substr(0, path.find('/', 1));
    path.remove_prefix(segment.size());
    if (segment == "/..") result.erase(std::min(result.size(), result.rfind('/')));
    if (segment != "/." && segment != "/..") {
      result += segment;
    } else if (path.empty()) {
      result += '/';
    }
  }
  return result;
}

Uri OrThrow(std::optional<Uri> uri, std::string_view fault) {
  if (!uri) throw FormatError(fmt::format("The URL is not valid: {}.", fault));
  return *std::move(uri);
}

}  // namespace

/// A reference taken apart, with nothing checked yet.
struct Uri::Parts {
  explicit Parts(std::string_view text) : Path(text::TrimAscii(text)) {
    // The fragment goes first, since it may hold a "?": "a?b#c?d" gives "#c?d", then "?b", then
    // "a".
    Fragment = CutFrom(Path, Path.find('#'));
    Query = CutFrom(Path, Path.find('?'));
    Scheme = SchemeOf(Path);
    if (!Scheme.empty()) Path.remove_prefix(Scheme.size() + 1);
    if (Path.starts_with("//")) {
      Authority = Path.substr(2);
      Path = CutFrom(*Authority, Authority->find('/'));
    }
  }

  std::string_view Scheme;
  std::optional<std::string_view> Authority;
  std::string_view Path;
  std::string_view Query;
  std::string_view Fragment;
};

Uri Uri::Parse(std::string_view text) {
  std::string_view fault;
  return OrThrow(Build(Parts(text), nullptr, fault), fault);
}
std::optional<Uri> Uri::TryParse(std::string_view text) {
  std::string_view fault;
  return Build(Parts(text), nullptr, fault);
}
bool Uri::IsAbsolute(std::string_view text) { return !SchemeOf(text::TrimAscii(text)).empty(); }
Uri Uri::Resolve(std::string_view reference) const {
  std::string_view fault;
  return OrThrow(Build(Parts(reference), this, fault), fault);
}
std::optional<Uri> Uri::TryResolve(std::string_view reference) const {
  std::string_view fault;
  return Build(Parts(reference), this, fault);
}

std::optional<Uri> Uri::Build(const Parts& parts, const Uri* base, std::string_view& fault) {
  if (parts.Scheme.empty() && !base) {
    const bool empty = parts.Path.empty() && !parts.Authority && parts.Query.empty() && parts.Fragment.empty();
    fault = empty ? "it is empty" : "it has no scheme, such as https";
    return std::nullopt;
  }

  Uri uri;
  // Must come before ReadAuthority, which takes the default port from the scheme.
  uri.scheme_ = parts.Scheme.empty() ? base->scheme_ : text::ToLower(parts.Scheme);
  uri.path_ = Escaped(parts.Path);
  uri.query_ = Escaped(parts.Query);
  uri.fragment_ = Escaped(parts.Fragment);
  if (parts.Authority) {
    fault = uri.ReadAuthority(*parts.Authority);
    if (!fault.empty()) return std::nullopt;
  } else if (parts.Scheme.empty()) {
    // Only a reference without scheme and authority gets here; "https:x" inherits nothing from the
    // base, and fails below for want of a host.
    uri.hasAuthority_ = base->hasAuthority_;
    uri.host_ = base->host_;
    uri.port_ = base->port_;
    // An empty path keeps the base's path, and its query too unless a "?" was given. A path
    // without a leading slash replaces what follows the base's last slash: "c" on "/a/b" gives
    // "/a/c".
    if (parts.Path.empty()) {
      uri.path_ = base->path_;
      if (parts.Query.empty()) uri.query_ = base->query_;
    } else if (!parts.Path.starts_with('/')) {
      const std::string folder = base->path_.substr(0, base->path_.rfind('/') + 1);
      uri.path_.insert(0, folder.empty() && uri.hasAuthority_ ? "/" : folder);
    }
  }

  // Follows the merge, so that "../c" on "/a/b/d" becomes "/a/b/../c" and then "/a/c".
  if (uri.path_.starts_with('/')) uri.path_ = WithoutDotSegments(uri.path_);
  if (uri.IsHttpOrHttps()) {
    if (uri.host_.empty()) {
      fault = "it has no host";
      return std::nullopt;
    }
    if (uri.path_.empty()) uri.path_ = "/";
  }
  return uri;
}

std::string_view Uri::ReadAuthority(std::string_view authority) {
  // Browsers end the host at a backslash, so "a\@b" would name one host to them and another to us.
  if (authority.find('\\') != kNowhere) return "its authority holds a backslash";
  hasAuthority_ = true;
  std::string_view host = authority.substr(authority.rfind('@') + 1);
  // In brackets the search starts at "]", past the colons of the address: "[::1]:8080" gives
  // "[::1]" and ":8080".
  const std::string_view port = CutFrom(host, host.find(':', host.starts_with('[') ? host.find(']') : 0));

  port_ = DefaultPort(scheme_);
  // A colon alone keeps the default port. Otherwise the number must use up the text, so "80x"
  // fails, as does 65536, which does not fit.
  if (port.size() > 1) {
    const char* const end = port.data() + port.size();
    const auto [stop, error] = std::from_chars(port.data() + 1, end, port_);
    if (error != std::errc() || stop != end) return "its port is no number from 0 to 65535";
  }

  if (!host.starts_with('[')) {
    host_ = text::ToLower(host);
    return ConsistsOf(".-_~", host) ? "" : "its host holds a character that no host name may";
  }
  const auto address = IpAddress::TryParse(host);
  if (!address) return "its host is no IP address in brackets";
  host_ = address->ToString();
  return "";
}

std::string Uri::Origin() const {
  if (!hasAuthority_) return scheme_ + ':';
  return scheme_ + "://" + (port_ == DefaultPort(scheme_) ? Bracketed(host_) : Endpoint{host_, port_}.ToString());
}

}  // namespace Orvalis::http
