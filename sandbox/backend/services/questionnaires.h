#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "sandbox/backend/site.h"

namespace Orvalis::sandbox {

/// Gives a signed-in player a link to a questionnaire that names them, and knows who has answered.
class QuestionnaireService {
 public:
  explicit QuestionnaireService(Site& site);

  /// As when the player submits the form.
  void Answer(std::int64_t uid, std::string url);

 private:
  Site& site_;
  std::set<std::pair<std::int64_t, std::string>> answered_;
};

}  // namespace Orvalis::sandbox
