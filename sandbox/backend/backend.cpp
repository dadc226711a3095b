#include "sandbox/backend/backend.h"

#include <utility>

#include "orvalis/base/http/network.h"
#include "sandbox/backend/services/time.h"

namespace Orvalis::sandbox {

Backend::Backend(const Clock& clock, Authority root) : root_(std::move(root)), site_(certificate_, clock) {
  ServeTime(site_);
}

void Backend::Connect() {
  http::SetTrustRoots(root_.Pem());
  http::MapHost({kHost, 443}, {"127.0.0.1", Server().Port()});
  http::MapHost({kAccountHost, 443}, {"127.0.0.1", Server().Port()});
}

void Backend::KeepAccountsIn(const std::filesystem::path& folder) {
  Accounts.KeepIn(folder / kAccountsFile);
  Sessions().KeepIn(folder / kSessionsFile);
}

}  // namespace Orvalis::sandbox
