/*
 * Checks how dates are written to text and read back, in custom patterns, ISO 8601, everyday forms
 * and HTTP form. Tables pair each text with its expected result, and rejected texts have tables of
 * their own. Reading a text with an explicit offset into a DateTime needs the test runtime, whose
 * local zone is +08:00.
 */
#include <gmock/gmock.h>

#include "orvalis/base/time/date_time.h"
#include "tests/support/test_runtime.h"

namespace Orvalis {
namespace {

using namespace std::chrono_literals;

template <class Time>
std::string IsoOrNone(const std::optional<Time>& time) {
  return time ? time->ToIsoString() : "none";
}

TEST(DateText, FillsInPatterns) {
  const DateTime time = DateTime(2024, 3, 9, 0, 5, 7).AddMilliseconds(40);
  EXPECT_EQ(time.ToString("s"), "2024-03-09T00:05:07");
  EXPECT_EQ(time.ToString("yyyy/M/d H:mm:ss"), "2024/3/9 0:05:07");
  // Quoted text is copied as it stands, so 'ms' is not taken for minutes and seconds; fff pads 40
  // milliseconds to 040.
  EXPECT_EQ(time.ToString("yy年M月 'ms' ss.fff"), "24年3月 ms 07.040");
  EXPECT_EQ(time.ToString(), "3/9/2024 12:05:07 AM");
  EXPECT_EQ((time + 12h).ToString(), "3/9/2024 12:05:07 PM");
  EXPECT_EQ(DateTimeOffset(time + 13h, -210min).ToString(), "3/9/2024 1:05:07 PM -03:30");
}

TEST(DateText, ReadsAndWritesIso8601) {
  test::TestRuntime runtime;
  // A text without an offset stays a bare clock reading as a DateTime but counts as UTC as an
  // instant. With an offset, the DateTime moves to local time: 08:05:10.25 at -03:30 is
  // 11:35:10.25 UTC, hence 19:35:10.25. Digits past the seventh are cut, since rounding up would
  // leave year 9999. The last row's UTC time falls before year 1, so it has no instant.
  const struct {
    const char *Text, *AsDateTime, *AsInstant;
  } cases[] = {
      {"2024-03-09", "2024-03-09T00:00:00", "2024-03-09T00:00:00+00:00"},
      {"2024-03-09T08:05Z", "2024-03-09T08:05:00Z", "2024-03-09T08:05:00+00:00"},
      {"2024-03-09 08:05:10.250-0330", "2024-03-09T19:35:10.25+08:00", "2024-03-09T08:05:10.25-03:30"},
      {"2024-03-09T08:05:00+09", "2024-03-09T07:05:00+08:00", "2024-03-09T08:05:00+09:00"},
      {"9999-12-31T23:59:59.999999999", "9999-12-31T23:59:59.9999999", "9999-12-31T23:59:59.9999999+00:00"},
      {"0001-01-01T00:00:00+08:00", "0001-01-01T00:00:00+08:00", "none"},
  };
  for (const auto& [text, asDateTime, asInstant] : cases) {
    EXPECT_EQ(IsoOrNone(DateTime::TryParseIso(text)), asDateTime);
    EXPECT_EQ(IsoOrNone(DateTimeOffset::TryParseIso(text)), asInstant);
  }
  for (const char* text :
       {"", "2024", "2024-3-9", "3/9/2024", "2023-02-29", "0000-01-01", "2024-03-09T", "2024-03-09T24:00",
        "2024-03-09T08:05:00.", "2024-03-09T08:05+15:00", "2024-03-09T08:05+01:60", "2024-03-09T08:05Zx"}) {
    EXPECT_FALSE(DateTime::TryParseIso(text) || DateTimeOffset::TryParseIso(text)) << text;
  }
}

TEST(DateText, ReadsWrittenDatesAndNeverRepeatsABadOne) {
  for (const char* text : {"2010-06-05T12:07:00", " 2010-6-5 12:07 ", "2010/6/5 12:07:00", "6/5/2010 12:07:00 PM"}) {
    EXPECT_EQ(DateTime::TryParse(text), DateTime(2010, 6, 5, 12, 7)) << text;
  }
  EXPECT_EQ(DateTime::Parse("6/5/2010 12:00:00 am"), DateTime(2010, 6, 5));
  // Each text contains 2010, so its absence from the message shows that the input is not echoed.
  for (const char* text : {"2010-02-30", "2010/6-5", "6/5/2010 13:00 PM", "20100605"}) {
    EXPECT_THAT([&] { DateTime::Parse(text); },
                testing::ThrowsMessage<FormatError>(testing::Not(testing::HasSubstr("2010"))));
  }
}

TEST(DateText, ReadsAndWritesHttpDates) {
  const DateTimeOffset instant(DateTime(1994, 11, 6, 16, 49, 37), 8h);
  EXPECT_EQ(instant.ToHttpString(), "Sun, 06 Nov 1994 08:49:37 GMT");
  EXPECT_EQ(DateTimeOffset(DateTime(1601, 1, 1), 0h).ToHttpString(), "Mon, 01 Jan 1601 00:00:00 GMT");

  // The two-digit year 94 means 1994, and the form without a zone is read as GMT.
  for (const char* text :
       {"Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT", "Sun Nov  6 08:49:37 1994"}) {
    EXPECT_EQ(DateTimeOffset::TryParseHttp(text), instant) << text;
  }
  for (const char* text :
       {"", "0", "Sun, 06 Now 1994 08:49:37 GMT", "Sun, 31 Nov 1994 08:49:37 GMT", "Sun, 06 Nov 1994 08:49:37 PST"}) {
    EXPECT_FALSE(DateTimeOffset::TryParseHttp(text)) << text;
  }
}

}  // namespace
}  // namespace Orvalis
