/*
 * Turns the command line into an `Options`: it starts from the defaults and lets each flag
 * overwrite its own field in turn. Values are checked as they are read, and the first wrong one
 * ends the parsing with a `UsageError`, even after `--help`, so the caller never sees half-read
 * options. The two clock flags share one field, and each carries over what the other has set.
 */
#include "sample/options.h"

#include <fmt/core.h>

#include "orvalis/base/text/number.h"

namespace Orvalis::sample {
namespace {

// The comparison is exact, so "zh-tw" and "en-US" are refused. `ParseOptions` also takes its
// default from here.
DeviceLocale LocaleOf(std::string_view code) {
  if (code == "en") return {"English", "en-US", "en-US", "US"};
  if (code == "zh") return {"ChineseSimplified", "zh-CN", "zh-CN", "CN"};
  if (code == "zh-TW") return {"ChineseTraditional", "zh-TW", "zh-TW", "TW"};
  if (code == "vi") return {"Vietnamese", "vi-VN", "vi-VN", "VN"};
  throw UsageError(fmt::format("--lang takes en, zh, zh-TW or vi, not '{}'", code));
}

/// "+40d", "-6h", "+90m": a sign, a whole number and a unit.
TimeSpan SpanOf(std::string_view text) {
  // Builds the error without throwing it, so that each place that refuses the text shows its own
  // `throw`.
  const auto wrong = [&] {
    return UsageError(fmt::format("--clock takes a sign, a whole number and m, h or d, such as +40d, not '{}'", text));
  };
  // The shortest valid span has three characters, such as "+5d". With fewer, the cut below would
  // leave no digits.
  if (text.size() < 3 || (text.front() != '+' && text.front() != '-')) throw wrong();
  // Only the middle is parsed: "+90m" leaves "90" and "-6h" leaves "6".
  const auto count = text::ParseNumber<std::int32_t>(text.substr(1, text.size() - 2));
  // The sign has been cut off already, so a number that is still negative, as in "+-5d", had two
  // signs.
  if (!count || *count < 0) throw wrong();
  // A 64-bit sign makes the products below 64-bit as well. For "-6h" it is -1, and the span
  // becomes -6 hours.
  const std::int64_t sign = text.front() == '-' ? -1 : 1;
  switch (text.back()) {
    case 'm':
      return TimeSpan::FromMinutes(sign * *count);
    case 'h':
      return TimeSpan::FromHours(sign * *count);
    case 'd':
      return TimeSpan::FromDays(sign * *count);
    default:
      throw wrong();
  }
}

/// A whole number from `least` to `most`.
int NumberIn(std::string_view flag, std::string_view text, int least, int most) {
  // Both bounds are allowed. `flag` serves only the message, so that one check fits several flags.
  const auto number = text::ParseNumber<int>(text);
  if (!number || *number < least || *number > most) {
    throw UsageError(fmt::format("{} takes a whole number from {} to {}, not '{}'", flag, least, most, text));
  }
  return *number;
}

}  // namespace

Options ParseOptions(std::span<char* const> arguments) {
  // `Locale` has no default in `Options`, so it is set here; the other fields keep the values they
  // are declared with.
  Options options{.Locale = LocaleOf("en")};
  for (sandbox::Flags flags(arguments); flags;) {
    const std::string_view flag = flags.Next();
    if (flag == "--help" || flag == "-h") {
      options.Help = true;
    } else if (flag == "--tour") {
      options.Tour = true;
    } else if (flag == "--portrait") {
      options.Portrait = true;
    } else if (flag == "--verbose") {
      options.Verbose = true;
    } else if (flag == "--lang") {
      options.Locale = LocaleOf(flags.Value());
    } else if (flag == "--data") {
      options.Data = flags.Value();
    } else if (flag == "--pictures") {
      options.Pictures = flags.Value();
    } else if (flag == "--faults") {
      const std::string_view seed = flags.Value();
      // An empty `Faults` also stands for a flag that was not given, so a number that cannot be
      // read has to throw instead of being left empty.
      options.Faults = text::ParseNumber<std::uint64_t>(seed);
      if (!options.Faults) throw UsageError(fmt::format("--faults takes a whole number, not '{}'", seed));
    } else if (flag == "--fault-rate") {
      const std::string_view percent = flags.Value();
      const auto parsed = text::ParseNumber<int>(percent);
      // 0 and 100 are both accepted. The rate may be given without `--faults`, but `Faults` then
      // stays empty.
      if (!parsed || *parsed < 0 || *parsed > 100) {
        throw UsageError(fmt::format("--fault-rate takes a percentage, not '{}'", percent));
      }
      options.FaultPercent = *parsed;
    } else if (flag == "--secrets") {
      options.Secrets = flags.Value();
    } else if (flag == "--clock") {
      const TimeSpan by = SpanOf(flags.Value());
      // The whole value is replaced, so a step given earlier is copied into it. "--clock +40d
      // --clock-from 12" and the same flags the other way round both end as 40 days from step 12.
      options.Calendar = {by, options.Calendar ? options.Calendar->FromStep : std::nullopt};
    } else if (flag == "--clock-from") {
      const int step = NumberIn(flag, flags.Value(), 1, 999);
      // The span is carried over in the same way; if `--clock` has not come yet, a default one
      // holds its place.
      options.Calendar = {options.Calendar ? options.Calendar->By : TimeSpan(), step};
    } else if (flag == "--play-minutes") {
      options.PlayMinutes = NumberIn(flag, flags.Value(), 0, kMostPlayMinutes);
    } else {
      throw UsageError(fmt::format("unknown flag '{}'", flag));
    }
  }
  return options;
}

// The defaults and ranges are written out by hand in this text, so a change to those in `Options`
// or to `kMostPlayMinutes` has to be made here too.
std::string_view Usage() {
  return R"(Usage: ./dev run [FLAG...]

Opens the sample game in a window. Its backend runs in the same process, on loopback, and the launcher downloads the
game's patch from there and starts it. The mouse is the finger, Escape is the back button, F1 lists the developer
options, and making the window taller than wide turns the screen. The codes and mails that the backend sends to phones
and addresses are printed here, and the library's log goes to library.log in the pictures' folder. Without a display it
plays the tour instead.

  --tour          play a scripted tour without a window: print a line and save a picture for each step,
                  and exit with 1 if one fails, after the lines of the library's log that tell why
  --verbose       print the library's log here as well
  --lang CODE     the device's language: en (the default), zh, zh-TW or vi
  --portrait      start with the screen upright
  --data DIR      where the device and the backend keep their files from one run to the next (default: build/data)
  --pictures DIR  where the tour saves its pictures, and the library its log (default: build/tour)
  --faults SEED   let the backend fail, stall, cut or change some of its replies, chosen at random from SEED
  --fault-rate N  how many of them, in percent (default: 20)
  --secrets FILE  add each token that the backend gives out to FILE, a line each, to look for them later
  --clock SPAN    set the device's calendar ahead (+) or back (-) by SPAN, such as +40d, -6h or +90m; the time
                  elapsed and the servers' clocks stay true, and the next run starts on the true calendar
  --clock-from N  set it so only from step N of the tour on
  --play-minutes N
                  how many minutes the tour's minor plays on the evening, from 0 to 9 (default: 3)
  --help          print this text
)";
}

}  // namespace Orvalis::sample
