#pragma once

#include <string>
#include <utility>

#include "orvalis/base/api.h"
#include "orvalis/base/error.h"
#include "orvalis/base/http/status.h"

namespace Orvalis::RPC {

/// The server answered a call with a status outside 2xx. The message is the status's name, such as "NotFound".
class ORVALIS_API RPCHttpRequestException : public Error {
 public:
  RPCHttpRequestException(int statusCode, std::string data)
      : Error(http::StatusName(statusCode)), statusCode_(statusCode), data_(std::move(data)) {}

  int StatusCode() const { return statusCode_; }
  /// The reply's body.
  const std::string& Data() const { return data_; }

 private:
  int statusCode_;
  std::string data_;
};

}  // namespace Orvalis::RPC
