// The members of the date types that write and read text.

#include <algorithm>
#include <array>

#include "orvalis/base/text/ascii.h"
#include "orvalis/base/time/date_time.h"
#include "orvalis/base/time/internal/current_time.h"
#include "orvalis/base/time/internal/time_zone.h"

namespace Orvalis {
namespace {

// In calendar order, since FieldText and MonthName both turn a position into a month number.
constexpr std::array<std::string_view, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::size_t kFractionDigits = 7;
constexpr std::string_view kSortablePattern = "yyyy-MM-ddTHH:mm:ss";

// Fills with zeros on the left up to `width`; a longer number is kept whole.
std::string Padded(std::int64_t number, std::size_t width) {
  const std::string digits = std::to_string(number);
  return std::string(width - std::min(width, digits.size()), '0') + digits;
}

/// The text for a run of one character in a pattern.
std::string FieldText(DateTime time, char letter, std::size_t count) {
  switch (letter) {
    case 'y':
      // One or two letters give the year within its century, so 2005 is "05" for `yy` and "5" for
      // `y`.
      return Padded(count <= 2 ? time.Year() % 100 : time.Year(), count);
    case 'M':
      return count <= 2 ? Padded(time.Month(), count) : std::string(kMonthNames[time.Month() - 1]);
    case 'd':
      return count <= 2 ? Padded(time.Day(), count) : EnumName(time.Weekday()).substr(0, 3);
    case 'H':
      return Padded(time.Hour(), count);
    case 'h':
      // Maps 0 to 12, 12 to 12 and 13 to 1.
      return Padded((time.Hour() + 11) % 12 + 1, count);
    case 'm':
      return Padded(time.Minute(), count);
    case 's':
      return Padded(time.Second(), count);
    case 'f':
      // Padded to full length before the cut, so the leading zeros count and the digits are
      // truncated, not rounded.
      return Padded(time.Ticks() % TimeSpan::kTicksPerSecond, kFractionDigits).substr(0, count);
    case 't':
      return time.Hour() < 12 ? "AM" : "PM";
    default:
      // Punctuation and unknown letters stand for themselves, such as the `T` in kSortablePattern.
      return std::string(count, letter);
  }
}

std::string IsoClockText(DateTime time) {
  std::string fraction = time.ToString(".fffffff");
  // ".1200000" becomes ".12". With only zeros nothing is found, npos + 1 wraps to 0, and the point
  // goes too.
  fraction.erase(fraction.find_last_not_of(".0") + 1);
  return time.ToString(kSortablePattern) + fraction;
}

std::string OffsetText(TimeSpan offset) {
  // The sign is written apart, so the fields are taken from the magnitude: minus five and a half
  // hours gives "-05:30".
  const TimeSpan size = std::max(offset, -offset);
  return (offset == size ? "+" : "-") + Padded(size.Hours(), 2) + ":" + Padded(size.Minutes(), 2);
}

/// Takes the parts of a date off a text, in the order that a form dictates. After the first mismatch the later steps
/// do no harm and there is no result.
class DateReader {
 public:
  explicit DateReader(std::string_view text) : rest_(text::TrimAscii(text)) {}

  // Every field has a fixed number of digits. The time may be left out, but a zone is read only
  // after a time.
  DateReader& Iso() {
    year_ = Number(4, 4);
    month_ = After("-").Number(2, 2);
    day_ = After("-").Number(2, 2);
    if (Skip("T") || Skip(" ")) {
      Time(2);
      Zone();
    }
    return *this;
  }

  DateReader& Written() {
    // Four digits in front mean year first, otherwise the order is month, day, year: "2024-3-5"
    // and "3/5/2024" are the same day.
    if (DigitsAhead() == 4) {
      year_ = Number(4, 4);
      // Chosen once, so both separators have to be the same.
      const std::string_view mark = rest_.starts_with('/') ? "/" : "-";
      month_ = After(mark).Number(1, 2);
      day_ = After(mark).Number(1, 2);
    } else {
      month_ = Number(1, 2);
      day_ = After("/").Number(1, 2);
      year_ = After("/").Number(4, 4);
    }
    if (Skip("T") || Skip(" ")) {
      Time(1);
      HalfOfDay();
      Zone();
    }
    return *this;
  }

  // Accepts three forms, told apart by what follows the day's name. The name itself is skipped
  // without checking it against the date.
  DateReader& Http() {
    while (!rest_.empty() && text::IsAsciiLetter(rest_.front())) rest_.remove_prefix(1);
    if (Skip(", ")) {
      // "Sun, 06 Nov 1994 08:49:37 GMT" or "Sunday, 06-Nov-94 08:49:37 GMT"
      day_ = Number(1, 2);
      const std::string_view mark = rest_.starts_with('-') ? "-" : " ";
      month_ = After(mark).MonthName();
      year_ = After(mark).DigitsAhead() == 2 ? WidenYear(Number(2, 2)) : Number(4, 4);
      After(" ").Time(2);
      After(" GMT");
    } else {
      // "Sun Nov  6 08:49:37 1994"
      month_ = After(" ").MonthName();
      After(" ").Skip(" ");
      day_ = Number(1, 2);
      After(" ").Time(2);
      year_ = After(" ").Number(4, 4);
    }
    return *this;
  }

  // The offset is zero unless the text gave one, so a time without a zone counts as UTC.
  std::optional<DateTimeOffset> AsInstant() const {
    const std::optional<DateTime> time = ClockTime();
    return time ? DateTimeOffset::TryCreate(*time, offset_) : std::nullopt;
  }

  std::optional<DateTime> AsDateTime() const {
    const std::optional<DateTime> time = ClockTime();
    // Only a numeric offset sets the Local kind. A time with "Z" or with no zone is returned as it
    // was written.
    if (!time || kind_ != DateTimeKind::Local) return time;
    // In one step, so that the first and the last local time, which may have no instant in range, read back unchanged.
    const DateTime utc = time->AddClamped(-offset_).WithKind(DateTimeKind::Utc);
    // For "12:00+02:00" on a device five hours behind UTC, the instant is 10:00 and the result is
    // 12:00 plus minus seven hours, 05:00.
    return time->AddClamped(CurrentTimeZone().OffsetAt(utc) - offset_);
  }

 private:
  // 69 becomes 2069 and 70 becomes 1970.
  static int WidenYear(int twoDigits) { return twoDigits + (twoDigits < 70 ? 2000 : 1900); }

  std::optional<DateTime> ClockTime() const {
    // Text left over fails as well, so no form accepts a date with something after it.
    if (!matches_ || !rest_.empty()) return std::nullopt;
    const auto time = DateTime::TryCreate(year_, month_, day_, hour_, minute_, second_, kind_);
    return time ? std::optional(*time + fraction_) : std::nullopt;
  }

  void Time(std::size_t hourDigits) {
    hour_ = Number(hourDigits, 2);
    minute_ = After(":").Number(2, 2);
    // Seconds are optional and stay 0; a fraction is read only after them.
    if (!Skip(":")) return;
    second_ = Number(2, 2);
    if (Skip(".")) Fraction();
  }

  /// Digits finer than a tick are dropped.
  void Fraction() {
    const std::size_t count = DigitsAhead();
    Require(count > 0);
    std::int64_t unit = TimeSpan::kTicksPerSecond;
    // Each digit is worth a tenth of the one before, so ".25" adds two tenths and five hundredths
    // of a second. Once `unit` has reached 0, further digits add nothing.
    for (const char digit : rest_.substr(0, count)) fraction_ += TimeSpan::FromTicks((digit - '0') * (unit /= 10));
    rest_.remove_prefix(count);
  }

  void HalfOfDay() {
    const bool afternoon = Skip(" PM");
    // Without either mark the hour stays on the 24-hour clock.
    if (!afternoon && !Skip(" AM")) return;
    Require(hour_ <= 12);
    // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
    hour_ = hour_ % 12 + (afternoon ? 12 : 0);
  }

  void Zone() {
    const bool behind = Skip("-");
    if (behind || Skip("+")) {
      const int hours = Number(2, 2);
      // Minutes may follow a colon, follow directly or be missing: "+05:30", "+0530" and "+05" all
      // pass.
      const int minutes = Skip(":") || DigitsAhead() > 0 ? Number(2, 2) : 0;
      const TimeSpan size = TimeSpan::FromMinutes(hours * 60 + minutes);
      // `minutes` is checked by itself, since "+01:75" would otherwise pass as two and a quarter
      // hours.
      Require(minutes < 60 && size <= DateTimeOffset::kMaxOffset);
      offset_ = behind ? -size : size;
      kind_ = DateTimeKind::Local;
    } else if (Skip("Z")) {
      kind_ = DateTimeKind::Utc;
    }
  }

  /// From 1; an unknown name gives 13, which no date has.
  int MonthName() {
    // Skip also removes the name it finds, and the search stops there, so just one name is taken.
    const auto name = std::ranges::find_if(kMonthNames, [this](std::string_view each) { return Skip(each); });
    return static_cast<int>(name - kMonthNames.begin()) + 1;
  }

  int Number(std::size_t fewestDigits, std::size_t mostDigits) {
    // Digits beyond the most allowed stay in the text and fail the next step: two digits of "123"
    // leave "3". Calls here ask for four at most, so the number fits an int.
    const std::size_t count = std::min(DigitsAhead(), mostDigits);
    Require(count >= fewestDigits);
    int number = 0;
    for (const char digit : rest_.substr(0, count)) number = number * 10 + (digit - '0');
    rest_.remove_prefix(count);
    return number;
  }

  std::size_t DigitsAhead() const { return std::ranges::find_if_not(rest_, text::IsAsciiDigit) - rest_.begin(); }

  bool Skip(std::string_view mark) {
    if (!text::StartsWithIgnoreCase(rest_, mark)) return false;
    rest_.remove_prefix(mark.size());
    return true;
  }

  DateReader& After(std::string_view mark) {
    Require(Skip(mark));
    return *this;
  }

  // Once false it stays false, which lets the steps run on without checking after each one.
  void Require(bool condition) { matches_ = matches_ && condition; }

  // A view of the caller's text, shortened from the front by each step.
  std::string_view rest_;
  bool matches_ = true;
  int year_ = 0;
  int month_ = 0;
  int day_ = 0;
  int hour_ = 0;
  int minute_ = 0;
  int second_ = 0;
  TimeSpan fraction_;
  TimeSpan offset_;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace

// The reader is a temporary that lasts until the end of this expression, which is as long as its
// view is needed.
std::optional<DateTime> DateTime::TryParseIso(std::string_view text) { return DateReader(text).Iso().AsDateTime(); }

std::optional<DateTime> DateTime::TryParse(std::string_view text) { return DateReader(text).Written().AsDateTime(); }

DateTime DateTime::Parse(std::string_view text) {
  if (const auto time = TryParse(text)) return *time;
  throw FormatError("The text is not a valid date.");
}

std::string DateTime::ToString() const { return ToString("M/d/yyyy h:mm:ss tt"); }

std::string DateTime::ToString(std::string_view pattern) const {
  // The single letter "s" names the sortable form, so it never gives the seconds alone.
  if (pattern == "s") pattern = kSortablePattern;
  std::string text;
  bool quoted = false;
  while (!pattern.empty()) {
    const char letter = pattern.front();
    // A quote is taken one at a time, so that each one switches `quoted`. Other letters go as a
    // whole run, whose length picks the form of the field.
    const std::size_t count = letter == '\'' ? 1 : std::min(pattern.find_first_not_of(letter), pattern.size());
    if (letter == '\'') {
      quoted = !quoted;
    } else {
      text += quoted ? std::string(count, letter) : FieldText(*this, letter, count);
    }
    pattern.remove_prefix(count);
  }
  return text;
}

std::string DateTime::ToIsoString() const {
  const std::string clock = IsoClockText(*this);
  // Only a Local time needs the device's zone. An Unspecified one gets no mark, and TryParseIso
  // reads it back as Unspecified.
  if (kind_ == DateTimeKind::Local) return clock + OffsetText(CurrentTimeZone().OffsetOfLocal(*this));
  return kind_ == DateTimeKind::Utc ? clock + "Z" : clock;
}

std::optional<DateTimeOffset> DateTimeOffset::TryParseIso(std::string_view text) {
  return DateReader(text).Iso().AsInstant();
}

std::optional<DateTimeOffset> DateTimeOffset::TryParseHttp(std::string_view text) {
  return DateReader(text).Http().AsInstant();
}

std::string DateTimeOffset::ToString() const { return clockTime_.ToString() + " " + OffsetText(offset_); }

std::string DateTimeOffset::ToIsoString() const { return IsoClockText(clockTime_) + OffsetText(offset_); }

// GMT is quoted because its `M` would otherwise be replaced by the month. The time is converted to
// UTC first to match that label.
std::string DateTimeOffset::ToHttpString() const { return UtcDateTime().ToString("ddd, dd MMM yyyy HH:mm:ss 'GMT'"); }

}  // namespace Orvalis
