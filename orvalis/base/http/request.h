#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/bytes.h"
#include "orvalis/base/http/headers.h"

namespace Orvalis::http {

enum class ORVALIS_API Method { Get, Post, Put };

/// What to send. Only Host, Content-Length and, for a client that decodes, Accept-Encoding are added on the way.
struct ORVALIS_API Request {
  http::Method Method = Method::Get;
  /// Absolute, or relative to the client's base address.
  std::string Url;
  /// These replace the client's default headers of the same names. With "Host", the URL only says where to connect,
  /// and the server's certificate must bear the header's name.
  http::Headers Headers;
  /// A POST or PUT always has a body, if only an empty one; a GET never has.
  Bytes Body;
  /// The client's default headers of these names stay off this request, such as a token for another origin.
  std::vector<std::string> OmittedDefaults;
  /// Whether the request or its reply holds a password, token, code, identity number, name or birth date. Such a
  /// request, like any with an Authorization or Cookie header, fails with `InsecureTransportError` before anything is
  /// sent if its URL is plain http, unless the runtime allows that (`AllowSecretsOverPlainHttp`).
  bool CarriesSecrets = false;

  static Request Get(std::string url, http::Headers headers = {}) {
    return {Method::Get, std::move(url), std::move(headers)};
  }
  static Request Post(std::string url, std::string contentType, Bytes body = {}) {
    return {Method::Post, std::move(url), {{"Content-Type", std::move(contentType)}}, std::move(body)};
  }
};

}  // namespace Orvalis::http
