#include "orvalis/native_bridge/config/host_states.h"

#include "orvalis/native_bridge/ciphers/kit_keys.h"
#include "orvalis/native_bridge/files/json_util.h"

namespace CoreKit::Config {
namespace {

using Util::JsonUtil;

std::filesystem::path StatePath() { return Util::FileUtil::InternalPersistentPath() / "host_state"; }

}  // namespace

HostStates HostStates::GetStates() {
  if (auto stored = JsonUtil::LoadJsonWithCrypt<HostStates>(StatePath(), Util::DistroKeyText())) {
    return *std::move(stored);
  }
  HostStates fresh;
  fresh.SaveStates();
  return fresh;
}

void HostStates::SaveStates() const { JsonUtil::SaveJsonWithCrypt(*this, StatePath(), Util::DistroKeyText()); }

void HostStates::ClearStates() {
  States.clear();
  SaveStates();
}

}  // namespace CoreKit::Config
