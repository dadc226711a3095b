#include "sandbox/backend/services/agreements.h"

#include <utility>

#include "sandbox/backend/call.h"

namespace Orvalis::sandbox {

AgreementService::AgreementService(Site& site, std::string origin)
    : site_(site), origin_(std::move(origin)), id_(site.NewId()) {
  for (const char* method : {"GET", "POST"}) {
    site.On(method, "/Agreement/Agreements", Access::Anyone, [this](const Call&) { return List(); });
  }
}

void AgreementService::Add(std::string name, std::string url) {
  const auto lock = site_.Lock();
  id_ = site_.NewId();
  entries_.push_back({std::move(name), std::move(url)});
}

std::string AgreementService::Publish(const Consent& consent) {
  boost::json::array agreements;
  for (const AgreementPage& page : consent.Agreements) {
    site_.On("GET", page.Path, Access::Anyone, [html = page.Html](const Call&) {
      return Reply{200, html, {{"Content-Type", "text/html; charset=utf-8"}}};
    });
    agreements.push_back(
        boost::json::object{{"name", page.Name}, {"url", UrlOf(page.Path)}, {"isAuthorized", page.IsAuthorized}});
  }
  const boost::json::object modalConfig{{"modalVisible", true},
                                        {"title", consent.Title},
                                        {"text", consent.Text},
                                        {"agreeButton", consent.AgreeButton},
                                        {"exitButton", consent.ExitButton},
                                        {"cancelButton", consent.CancelButton},
                                        {"disagreeButton", consent.DisagreeButton},
                                        {"warningTitle", consent.WarningTitle},
                                        {"warningDesc", consent.WarningDesc},
                                        {"resetAndExitButton", consent.ResetAndExitButton}};
  const auto lock = site_.Lock();
  return boost::json::serialize(
      boost::json::object{{"id", site_.NewId()}, {"agreements", std::move(agreements)}, {"modalConfig", modalConfig}});
}

Reply AgreementService::List() const {
  boost::json::array agreements;
  for (const auto& [name, url] : entries_) {
    agreements.push_back(boost::json::object{{"name", name}, {"url", url}, {"isAuthorized", false}});
  }
  return Ok(boost::json::object{{"id", id_}, {"agreements", std::move(agreements)}});
}

}  // namespace Orvalis::sandbox
