#pragma once

#include <string>
#include <vector>

#include "sandbox/backend/services/consent.h"
#include "sandbox/backend/site.h"

namespace Orvalis::sandbox {

/// Lists, for anyone, the agreements that a player is asked to accept, and serves their pages.
class AgreementService {
 public:
  /// `origin` is where the site is reached: "https://api.orvalis.test".
  AgreementService(Site& site, std::string origin);

  /// Also gives the list a new id.
  void Add(std::string name, std::string url);

  /// Serves the consent's pages for anyone, and gives the record that the host's privacy screens hand the game.
  std::string Publish(const Consent& consent);

  /// Where a page of this site lies.
  std::string UrlOf(const std::string& path) const { return origin_ + path; }

 private:
  struct Entry {
    std::string Name;
    std::string Url;
  };

  Reply List() const;

  Site& site_;
  const std::string origin_;
  std::string id_;
  std::vector<Entry> entries_;
};

}  // namespace Orvalis::sandbox
