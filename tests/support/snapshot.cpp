/*
 * Paints a draw list into a picture and, if an environment variable names a folder, also saves it
 * as a PNG named after the running test.
 */
#include "tests/support/snapshot.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace Orvalis::test {
namespace {

std::string FileName(std::string_view name) {
  const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
  std::string file = fmt::format("{}.{}{}{}.png", test.test_suite_name(), test.name(), name.empty() ? "" : ".", name);
  // Names of parameterised tests hold slashes, which would read as folders: "Sizes/Grid.Draws/0"
  // becomes "Sizes-Grid.Draws-0.png".
  std::ranges::replace(file, '/', '-');
  return file;
}

}  // namespace

desktop::Picture Snapshot(const ui::DrawList& list, std::string_view name) {
  desktop::Picture picture = desktop::Paint(list);
  if (const char* folder = std::getenv("ORVALIS_SNAPSHOTS"); folder && *folder) {
    picture.SavePng(std::filesystem::path(folder) / FileName(name));
  }
  return picture;
}

}  // namespace Orvalis::test
