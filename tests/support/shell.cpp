#include "tests/support/shell.h"

#include <cstdlib>
#include <stdexcept>

#include "orvalis/base/io/file.h"
#include "tests/support/temp_folder.h"

namespace Orvalis::test {

std::string RunShell(const std::filesystem::path& folder, const std::string& command) {
  const TempFolder streams;
  const std::string line = "(cd '" + folder.string() + "' && " + command + ") </dev/null >'" +
                           (streams / "out").string() + "' 2>'" + (streams / "err").string() + "'";
  if (std::system(line.c_str()) != 0) throw std::runtime_error(command + ": " + io::ReadTextFile(streams / "err"));
  return io::ReadTextFile(streams / "out");
}

}  // namespace Orvalis::test
