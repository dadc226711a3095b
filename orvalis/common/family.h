#pragma once

#include "orvalis/base/api.h"

/// Three families of modules each have their own log, storage, texts and so on, so that none disturbs another's state.
/// Each such service is one template, `Basic...<Family>`, with an alias in the namespace of every family that has it.
///
/// A tag's `Facades` is the family whose log, JSON and storage facades it uses.
namespace Orvalis::Common {

/// The common library, the base server API and the real-name module.
struct ORVALIS_API CommonFamily {
  using Facades = CommonFamily;
};

struct ORVALIS_API ServiceCoreFamily {
  using Facades = ServiceCoreFamily;
};

struct ORVALIS_API AccountFamily {
  using Facades = ServiceCoreFamily;
};

}  // namespace Orvalis::Common
