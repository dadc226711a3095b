/*
 * Wraps errors in exception pointers and checks how they are described and recognised by type.
 */
#include "orvalis/base/error.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Orvalis {
namespace {

TEST(Error, DescribesItsWholeChainOfCauses) {
  const auto root = std::make_exception_ptr(std::runtime_error("disk full"));
  const auto error = std::make_exception_ptr(FormatError("bad file", root));

  // Causes follow the outer error, each with its type name, whereas MessageOf gives the outermost
  // text alone.
  EXPECT_EQ(Describe(error), "Orvalis.FormatError: bad file ---> std.runtime_error: disk full");
  EXPECT_EQ(MessageOf(error), "bad file");
  // Anything can be thrown in C++, so values that are not exceptions need a description too.
  EXPECT_EQ(Describe(std::make_exception_ptr(42)), "unknown error");
}

TEST(Error, IsRecognisedByItsKindOrABaseOfIt) {
  const auto error = std::make_exception_ptr(ArgumentOutOfRangeError("too big"));

  ASSERT_TRUE(ErrorAs<ArgumentError>(error));
  EXPECT_EQ(ErrorAs<ArgumentError>(error)->Message(), "too big");
  EXPECT_FALSE(ErrorAs<FormatError>(error));
  // A null pointer matches no kind.
  EXPECT_FALSE(ErrorAs<Error>(nullptr));
}

}  // namespace
}  // namespace Orvalis
