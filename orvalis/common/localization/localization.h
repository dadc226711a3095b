#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "orvalis/base/api.h"
#include "orvalis/common/hub/singleton.h"
#include "orvalis/common/localization/localization_facade.h"

namespace Orvalis::Localize {

/// How imported terms meet those already there. The agent defines the effect.
ORVALIS_ENUM(LocalizationUpdateMode, std::int32_t, None, Replace, Merge, AddNew);

class ORVALIS_API ILocalization : public Common::LocalizationAgent<Net::Err> {
 public:
  /// Takes in the terms of a comma-separated table.
  virtual bool Import_CSV(std::string_view content, LocalizationUpdateMode mode) = 0;
};

/// The texts of the common library and the real-name module.
class ORVALIS_API Localization final : public Common::LocalizationFacade<ILocalization>,
                                       public Singleton<Localization> {
 public:
  void Inject(std::shared_ptr<ILocalization> agent) { agent_.Set(std::move(agent)); }

  /// The agent's answer; false without one.
  bool Import_CSV(std::string_view content, LocalizationUpdateMode mode) {
    const auto agent = agent_.Get();
    return agent && agent->Import_CSV(content, mode);
  }
};

}  // namespace Orvalis::Localize
