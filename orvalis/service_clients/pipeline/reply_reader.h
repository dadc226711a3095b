#pragma once

#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"
#include "orvalis/base/http/response.h"
#include "orvalis/base/json/value.h"

namespace Orvalis::Services {

/// A body that has been read as JSON.
struct ORVALIS_API ObjectResponseResult {
  /// Null when there is no body or an empty one.
  json::Value Object;
  /// What a failure quotes as the response. The standard reader leaves it empty, since replies hold secrets.
  std::string Text;
};

/// Reads the JSON bodies of replies and of errors. It may serve any number of calls at once.
class ORVALIS_API ReplyReader {
 public:
  virtual ~ReplyReader() = default;

  /// Parses the body as it arrives, inflating it if its last content encoding is "gzip", and stops behind the first
  /// value. Fails with `json::Error`, `io::CompressionError` or as the transfer does. The reader and `response` live
  /// until the task is done.
  virtual Task<ObjectResponseResult> ReadObjectResponseAsync(http::Response& response) const;
};

}  // namespace Orvalis::Services
