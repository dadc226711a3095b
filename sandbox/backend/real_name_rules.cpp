#include "sandbox/backend/real_name_rules.h"

namespace Orvalis::sandbox {

RealNameRuleFolders::RealNameRuleFolders(Server& server, const std::string& game, const std::string& root)
    : rules_(server, root + "/" + game + "/RealName"), holidays_(server, root + "/RealNameVacation") {}

}  // namespace Orvalis::sandbox
