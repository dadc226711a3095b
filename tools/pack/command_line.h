#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Orvalis::tools {

/// All that `orvalis-pack` does, given the arguments after the program's name. The result is its exit code: 0, 1 when
/// the work failed, or 2 for a mistake in the arguments.
int RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors);

}  // namespace Orvalis::tools
