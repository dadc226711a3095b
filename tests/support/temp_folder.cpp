/*
 * Makes a uniquely named folder below the system's temporary one and deletes it again.
 */
#include "tests/support/temp_folder.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace Orvalis::test {

TempFolder::TempFolder() {
  std::string name = std::filesystem::temp_directory_path() / "orvalis-XXXXXX";
  // `mkdtemp` writes the unique letters over the X's in `name` itself.
  if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), name);
  path_ = name;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // With an error code, a failed removal does not throw from the destructor.
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace Orvalis::test
