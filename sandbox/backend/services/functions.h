#pragma once

#include <string>

#include "sandbox/backend/site.h"

namespace Orvalis::sandbox {

/// The game's own server functions, below "/functions/". "Echo", which answers with its arguments, is always there.
class FunctionService {
 public:
  explicit FunctionService(Site& site);

  /// A `Refusal` that the function throws is answered with the functions' error body, which is not the services'.
  void Define(const std::string& name, Site::Handler function);

 private:
  Site& site_;
};

}  // namespace Orvalis::sandbox
