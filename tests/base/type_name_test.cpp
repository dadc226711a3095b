/*
 * Checks that full type names carry dotted scopes, template arguments included, while short names
 * drop them at every level.
 */
#include "orvalis/base/type_name.h"

#include <gtest/gtest.h>

namespace Orvalis::test {
namespace {

template <class... Items>
struct Pool {
  struct Entry {};
};
struct Session {};

TEST(TypeName, IsDottedInFullAndBareInShort) {
  // A type local to a function must lose the function's scope too.
  struct Local {};
  using Nested = Pool<Session, Pool<int>::Entry>;

  EXPECT_EQ(FullTypeName<Session>(), "Orvalis.test.Session");
  EXPECT_EQ(FullTypeName<Pool<Session>::Entry>(), "Orvalis.test.Pool<Orvalis.test.Session>.Entry");
  EXPECT_EQ(TypeName<Nested>(), "Pool<Session, Entry>");
  EXPECT_EQ(TypeName<Nested::Entry>(), "Entry");
  EXPECT_EQ(TypeName(typeid(Local)), "Local");
}

}  // namespace
}  // namespace Orvalis::test
