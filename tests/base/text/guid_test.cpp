/*
 * Checks that Guid::Parse accepts several spellings but ToString writes just one, and that
 * Guid::New gives distinct random values.
 */
#include "orvalis/base/text/guid.h"

#include <gmock/gmock.h>

#include <unordered_set>

#include "tests/support/test_runtime.h"

namespace Orvalis {
namespace {

TEST(Guid, ReadsItsUsualFormsAndWritesOne) {
  for (const char* text : {"0F8FAD5B-D9CB-469F-A165-70867728950E", " 0f8fad5bd9cb469fa16570867728950e\n",
                           "{0f8fad5b-d9cb-469f-a165-70867728950e}"}) {
    EXPECT_EQ(Guid::Parse(text).ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e");
  }
  // The second text has the right length but its first hyphen one place late; the last closes a
  // brace with a parenthesis.
  for (const char* text : {"", "0f8fad5bd-9cb-469f-a165-70867728950e", "0f8fad5b-d9cb-469f-a165-7086772895--",
                           "0f8fad5b-d9cb-469f-a165-70867728950g", "{0f8fad5b-d9cb-469f-a165-70867728950e)"}) {
    EXPECT_THROW(Guid::Parse(text), FormatError) << text;
  }
}

TEST(Guid, NewOnesAreDistinctAndOfVersionFour) {
  test::TestRuntime runtime;
  std::unordered_set<Guid> seen;
  for (int count = 0; count < 50; ++count) {
    const Guid guid = Guid::New();
    ASSERT_TRUE(seen.insert(guid).second);
    // The 4 is the version digit; 8, 9, a or b carries the variant in its top two bits.
    ASSERT_THAT(guid.ToString(), testing::MatchesRegex(".{8}-.{4}-4.{3}-[89ab].{3}-.{12}"));
  }
}

}  // namespace
}  // namespace Orvalis
