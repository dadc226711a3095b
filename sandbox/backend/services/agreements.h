#pragma once

#include <string>
#include <vector>

#include "sandbox/backend/site.h"

namespace Orvalis::sandbox {

/// Lists, for anyone, the agreements that a player is asked to accept.
class AgreementService {
 public:
  explicit AgreementService(Site& site);

  /// Also gives the list a new id.
  void Add(std::string name, std::string url);

 private:
  struct Entry {
    std::string Name;
    std::string Url;
  };

  Reply List() const;

  Site& site_;
  std::string id_;
  std::vector<Entry> entries_;
};

}  // namespace Orvalis::sandbox
