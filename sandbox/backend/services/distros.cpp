#include "sandbox/backend/services/distros.h"

#include <utility>

#include "sandbox/backend/call.h"

namespace Orvalis::sandbox {

DistroService::DistroService(Site& site) : site_(site) {
  site.On("POST", "/Distro/Setting", Access::Anyone, [this](const Call& call) { return Setting(call); });
}

void DistroService::DenyLogin(const std::string& distroId, std::string message) {
  const auto lock = site_.Lock();
  denials_[distroId].Login = std::move(message);
}

void DistroService::DenyNewPlayers(const std::string& distroId, std::string message) {
  const auto lock = site_.Lock();
  denials_[distroId].NewPlayers = std::move(message);
}

Reply DistroService::Setting(const Call& call) {
  const std::optional<std::string> distroId = call.Http.Header("x-distro-id");
  if (!distroId) throw Refusal{Refusal::kInvalidInput, "no distribution is named"};
  const Denials& denied = denials_[*distroId];
  boost::json::object setting{{"allowLogin", !denied.Login}, {"allowNewPlayer", !denied.NewPlayers}};
  if (denied.Login) setting["loginDenyMessage"] = *denied.Login;
  if (denied.NewPlayers) setting["newPlayerDenyMessage"] = *denied.NewPlayers;
  return Ok(setting);
}

}  // namespace Orvalis::sandbox
