#include "sandbox/backend/services/agreements.h"

#include <utility>

#include "sandbox/backend/call.h"

namespace Orvalis::sandbox {

AgreementService::AgreementService(Site& site) : site_(site), id_(site.NewId()) {
  for (const char* method : {"GET", "POST"}) {
    site.On(method, "/Agreement/Agreements", Access::Anyone, [this](const Call&) { return List(); });
  }
}

void AgreementService::Add(std::string name, std::string url) {
  const auto lock = site_.Lock();
  id_ = site_.NewId();
  entries_.push_back({std::move(name), std::move(url)});
}

Reply AgreementService::List() const {
  boost::json::array agreements;
  for (const auto& [name, url] : entries_) {
    agreements.push_back(boost::json::object{{"name", name}, {"url", url}, {"isAuthorized", false}});
  }
  return Ok(boost::json::object{{"id", id_}, {"agreements", std::move(agreements)}});
}

}  // namespace Orvalis::sandbox
