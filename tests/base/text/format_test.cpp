/*
 * Checks how Format turns each kind of argument into text and what it does with malformed
 * patterns, which it copies to the output instead of throwing.
 */
#include "orvalis/base/text/format.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "orvalis/base/text/guid.h"
#include "orvalis/base/time/date_time.h"

namespace Orvalis::text {
namespace {

TEST(Format, PrintsEachKindOfValue) {
  const std::optional<std::string> absent;
  const char* const null = nullptr;

  EXPECT_EQ(Format("{0} {1} {2} {3} {4}", true, 'c', std::uint8_t{7}, 0.1f, DayOfWeek::Friday), "True c 7 0.1 Friday");
  // Missing values print as nothing, while a shared pointer prints what it points at, here a false
  // bool.
  EXPECT_EQ(Format("[{0}{1}{2}] {3}", absent, null, nullptr, std::make_shared<bool>()), "[] False");
  EXPECT_EQ(Format("{0} {1}", std::pair(absent, 0), std::tuple("ip", std::optional(1.5), false)),
            "(, 0) (ip, 1.5, False)");
  // 365 / 365.25 is about 0.9993, which rounds to 1 and 1.00. A number format has no effect on
  // text.
  EXPECT_EQ(Format("{0:0} {0:0.00} {1:0}", 365 / 365.25, "text"), "1 1.00 text");
  EXPECT_EQ(Format("{0:s} {0:HH:mm} {0}", DateTime(2024, 3, 9, 8, 5)), "2024-03-09T08:05:00 08:05 3/9/2024 8:05:00 AM");
  EXPECT_EQ(Format("{0} {1}", std::filesystem::path("a/b"), FormatError("bad")), "a/b Orvalis.FormatError: bad");
  EXPECT_EQ(ToText(Guid()), "00000000-0000-0000-0000-000000000000");
}

TEST(Format, NoPatternIsAnError) {
  // In "{{{1}}}" the outer pairs become single braces around argument 1, giving "{b}". An index
  // without an argument, or too large to read, leaves its item as written.
  const std::pair<const char*, const char*> cases[] = {
      {"{1}还剩{0}{1}", "b还剩{1}b"},  // An argument is never read as a pattern.
      {"{{{1}}} {{1}}", "{b} {1}"},
      {"{2} {-1} {} {x} {1x} {99999999999999999999999}", "{2} {-1} {} {x} {1x} {99999999999999999999999}"},
      {"} {0 {1} {1", "} {0 b {1"},
  };
  for (const auto& [pattern, expected] : cases) EXPECT_EQ(Format(pattern, "{1}", "b"), expected);
  // Without arguments even the doubled closing brace stays as it is.
  EXPECT_EQ(Format(R"({"a":{"b":1}})"), R"({"a":{"b":1}})");
}

}  // namespace
}  // namespace Orvalis::text
