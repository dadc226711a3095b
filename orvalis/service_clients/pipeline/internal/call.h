#pragma once

#include <memory>
#include <optional>
#include <stop_token>
#include <string_view>

#include "orvalis/base/async/task.h"
#include "orvalis/base/http/client.h"
#include "orvalis/service_clients/pipeline/client_rules.h"
#include "orvalis/service_clients/pipeline/reply_reader.h"
#include "orvalis/service_clients/pipeline/reply_target.h"

namespace Orvalis::Services::detail {

/// One operation under way. It owns all that it uses, apart from its target, and so may outlive its client.
struct Call {
  std::shared_ptr<http::Client> Http;
  std::shared_ptr<const ClientRules> Rules;
  std::shared_ptr<const ReplyReader> Reader;
  /// Empty unless the status 404 comes with an error body.
  std::string_view NotFoundMessage;
  /// Absent for an operation without a reply.
  std::optional<ReplyTarget> Target;
};

/// Checks the network and hands the request over before it returns. Then, on the pool, it fills the target or fails
/// as the status demands.
Task<> Perform(Call call, http::Request request, std::stop_token stop);

}  // namespace Orvalis::Services::detail
