#include "sandbox/backend/services/questionnaires.h"

#include "sandbox/backend/call.h"

namespace Orvalis::sandbox {

QuestionnaireService::QuestionnaireService(Site& site) : site_(site) {
  site.On("POST", "/Questionnaire/GetByUrl", Access::SignedIn, [](const Call& call) {
    const std::string url = call.Text("url");
    const char* joint = url.find('?') == std::string::npos ? "?" : "&";
    return Ok(boost::json::object{{"url", url + joint + "uid=" + std::to_string(call.Uid)}});
  });
  site.On("POST", "/Questionnaire/AnswerStatus", Access::SignedIn, [this](const Call& call) {
    return Ok(boost::json::object{{"answered", answered_.contains({call.Uid, call.Text("url")})}});
  });
}

void QuestionnaireService::Answer(std::int64_t uid, std::string url) {
  const auto lock = site_.Lock();
  answered_.emplace(uid, std::move(url));
}

}  // namespace Orvalis::sandbox
