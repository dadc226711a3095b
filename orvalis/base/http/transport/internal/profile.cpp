#include "orvalis/base/http/transport/internal/profile.h"

#include <algorithm>
#include <mutex>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/http/transport/internal/io_loop.h"
#include "orvalis/base/text/ascii.h"

namespace Orvalis::http::transport {
namespace {

struct LatestSettings {
  std::mutex Mutex;
  std::shared_ptr<const NetworkSettings> Value = std::make_shared<NetworkSettings>();
};

}  // namespace

std::shared_ptr<const NetworkSettings> NetworkSettings::Current() {
  auto& latest = Runtime::Current().Slot<LatestSettings>();
  const std::scoped_lock lock(latest.Mutex);
  return latest.Value;
}

void NetworkSettings::Change(const std::function<void(NetworkSettings&)>& edit) {
  auto& latest = Runtime::Current().Slot<LatestSettings>();
  const std::scoped_lock lock(latest.Mutex);
  auto next = std::make_shared<NetworkSettings>(*latest.Value);
  edit(*next);
  latest.Value = std::move(next);
}

bool NetworkSettings::SecretsMayGoTo(std::string_view host) const {
  if (SecretDomains.empty()) return true;
  if (host.ends_with('.')) host.remove_suffix(1);
  const std::string name = text::ToLower(host);
  return std::ranges::any_of(SecretDomains, [&](const std::string& domain) {
    return name == domain || (name.ends_with(domain) && name[name.size() - domain.size() - 1] == '.');
  });
}

Profile::Profile(std::shared_ptr<const ClientOptions> options, std::shared_ptr<const NetworkSettings> network)
    : Options(std::move(options)), Network(std::move(network)), Loop(IoLoop::Current()) {}

Profile::~Profile() { Loop->CloseUnusedPools(); }

}  // namespace Orvalis::http::transport
