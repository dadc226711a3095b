#pragma once

#include "orvalis/base/async/singleton.h"

namespace brinnet {

/// Gives `T`, which derives from it, one instance per runtime. If the construction throws, the next call tries again.
template <class T>
using Singleton = Orvalis::Singleton<T, Orvalis::AfterFailedConstruction::TryAgain>;

}  // namespace brinnet
