#pragma once

#include <string>

#include "sandbox/backend/content_folder.h"

namespace Orvalis::sandbox {

/// The two folders of anti-addiction rules on a content server: a game's rule file, and the holiday file that every
/// game shares. Safe from any thread.
class RealNameRuleFolders {
 public:
  /// Under "/game/", or "/game-test/" for development builds.
  RealNameRuleFolders(Server& server, const std::string& game, const std::string& root = "/game");

  /// The enciphered rules of each channel, "RealNameConfig.data".
  void PutRules(std::string cipherText) { rules_.Put("RealNameConfig.data", std::move(cipherText)); }
  /// The holidays in plain JSON, "VacationAndWorkdayConfig.data".
  void PutHolidays(std::string json) { holidays_.Put("VacationAndWorkdayConfig.data", std::move(json)); }

 private:
  ContentFolder rules_;
  ContentFolder holidays_;
};

}  // namespace Orvalis::sandbox
