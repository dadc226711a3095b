/*
 * Judges whether a tag's clicks come too close together by cutting its history into time windows
 * and counting the clicks in each. `FreshFreezeTime` has to configure a tag before
 * `CheckFrequent`, which adds the click, judges and trims the history, saves it and sets the end
 * of the freeze. State lives in the current runtime, by family and tag, without a lock. Calendar
 * times identify clicks and go into storage, while the judgement and the wait use the runtime's
 * forward-only clock.
 */
#include "orvalis/common/input/frequent_check_util.h"

#include <algorithm>
#include <functional>
#include <map>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/text/format.h"
#include "orvalis/base/time/clock.h"
#include "orvalis/common/log/log_helper.h"
#include "orvalis/common/storage/data_helper.h"
#include "orvalis/common/storage/json_helper.h"
#include "orvalis/common/time/time_util.h"
#include "orvalis/platform/device/stored_value.h"

namespace Orvalis::Common {
namespace {

using Times = std::vector<DateTime>;

struct TagState {
  /// None until it is first needed.
  std::optional<Times> ClickData;
  std::optional<FrequentCheckConfig> Config;
  // The seconds of the next lock: starts at the configured value and grows by `Factorial` with
  // each lock.
  float FreezeTime = 0;
  /// On the runtime's clock, which only goes forward: a calendar set back would stretch the wait by as much.
  std::optional<TimeSpan> UnFreezeAt;
  /// The clicks of this run on that clock, by their calendar time.
  std::map<DateTime, TimeSpan> TakenAt;
};

TimeSpan Elapsed() { return Runtime::Current().GetClock().Elapsed(); }

template <class Family>
TagState& StateOf(const std::string& tag) {
  // A local type in a template differs for each `Family`, so each family has its own slot and
  // equal tags do not clash. An unknown tag gets an empty state, and map references stay valid
  // while other tags are added.
  struct Tags {
    std::map<std::string, TagState> ByName;
  };
  return Runtime::Current().Slot<Tags>().ByName[tag];
}

template <class Family>
TagState& ConfiguredStateOf(const std::string& tag) {
  TagState& state = StateOf<Family>(tag);
  if (!state.Config) throw KeyNotFoundError("The click limit \"" + tag + "\" has not been configured.");
  return state;
}

std::string StorageKey(const std::string& tag) { return "FrequentCheckCache_" + tag; }

template <class Family>
Times LoadCache(const std::string& tag) {
  const std::string stored = DataOf<Family>().GetString(StorageKey(tag));
  LogOf<Family>().Log(tag + " cache is " + stored);
  if (stored.empty()) return {};
  return stored::ReadOrAbsent(StorageKey(tag), [&] { return JsonOf<Family>().template ParseJson<Times>(stored); })
      .value_or(Times());
}

template <class Family>
void SaveCache(const std::string& tag, const Times& data) {
  DataOf<Family>().SetString(StorageKey(tag), JsonOf<Family>().ToJson(data));
}

template <class Items, class Projection = std::identity>
std::string Listed(const Items& items, std::string_view separator, Projection project = {}) {
  std::vector<std::string> texts;
  texts.reserve(std::ranges::size(items));
  for (const auto& item : items) texts.push_back(text::ToText(project(item)));
  return text::Join(texts, separator);
}

template <class Item, class TimeOf = std::identity>
std::vector<std::vector<Item>> Windows(std::span<const Item> items, std::int32_t millisecond, TimeOf timeOf = {}) {
  const TimeSpan length = TimeSpan::FromMilliseconds(millisecond);
  // Starts with one window so that `back()` is valid from the first item on.
  std::vector<std::vector<Item>> windows(1);
  for (const Item& item : items) {
    const std::vector<Item>& open = windows.back();
    // A window is measured from its first item, not from the previous one. With 1000 ms, clicks at
    // 0, 600, 1000 and 1300 give {0, 600, 1000} and {1300}: exactly the length still fits.
    // `emplace_back` may move the windows, so `open` must not be used after it.
    if (!open.empty() && timeOf(item) - timeOf(open.front()) > length) windows.emplace_back();
    windows.back().push_back(item);
  }
  return windows;
}

/// Whether too many clicks fall within one window, measured on the clock that only goes forward: a click of this run
/// where it was taken, one that an earlier run kept as far back from now as the calendar says.
template <class Family>
bool HasCrowdedWindow(const std::string& tag, const Times& history, const TagState& state,
                      const FrequentCheckConfig& config) {
  const DateTime now = DateTime::Now();
  const TimeSpan elapsed = Elapsed();
  const auto forward = [&](const DateTime& clicked) {
    const auto taken = state.TakenAt.find(clicked);
    // With 50 seconds elapsed, a stored click from 80 seconds ago stands at -30. Only differences
    // between clicks count, so a place before the clock's start does no harm.
    return taken != state.TakenAt.end() ? taken->second : elapsed - (now - clicked);
  };
  const auto windows = Windows<DateTime>(history, config.ThrottleMillSeconds, forward);
  LogOf<Family>().Log(tag + " throttleData is " + Listed(windows, " ", std::ranges::size));
  // The limit itself is allowed: with a `CheckLockCount` of 3, a fourth click in one window locks.
  // Every window of the kept history counts, not just the latest.
  return std::ranges::any_of(windows, [&](const Times& window) { return std::ssize(window) > config.CheckLockCount; });
}

}  // namespace

template <class Family>
void BasicFrequentCheckUtil<Family>::FreshFreezeTime(const std::string& tag, float freezeTime, float factorial,
                                                     std::int32_t millSeconds, std::int32_t checkLockCount,
                                                     std::int32_t cache) {
  TagState& state = StateOf<Family>(tag);
  state.Config = FrequentCheckConfig{freezeTime, factorial, millSeconds, checkLockCount, cache};
  state.FreezeTime = freezeTime;
}

template <class Family>
FrequentCheckResult BasicFrequentCheckUtil<Family>::CheckFrequent(const std::string& tag) {
  const DateTime now = DateTime::Now();
  // A time after now was taken before the calendar was set back: it tells nothing of how often the player acts.
  std::erase_if(GetDateCache(tag), [&](const DateTime& clicked) { return clicked > now; });
  History& history = AddDateCache(tag, now);
  TagState& state = ConfiguredStateOf<Family>(tag);
  // The key must be the very `now` that went into the history, since the window check finds the
  // click by it.
  state.TakenAt.insert_or_assign(now, Elapsed());
  const FrequentCheckConfig config = *state.Config;

  // With a `CacheCount` of 10, 20 clicks stay and 21 are cut to the last 10. The product is taken
  // in 64 bits, so a large count cannot overflow.
  if (std::ssize(history) > std::int64_t{2} * config.CacheCount) history = TakeLast(history, config.CacheCount);
  const bool locked = HasCrowdedWindow<Family>(tag, history, state, config);
  if (locked) {
    // What is left can no longer fill a window beyond the limit, so this burst does not lock again
    // by itself. One more click within the same window does.
    history = TakeLast(history, config.CheckLockCount);
    LogOf<Family>().Log(tag + " saveData is " + Listed(history, " "));
  }
  // Forgets the clock readings of clicks that were trimmed or dropped, so the map grows no longer
  // than the history.
  std::erase_if(state.TakenAt,
                [&](const auto& taken) { return std::ranges::find(history, taken.first) == history.end(); });
  SaveCache<Family>(tag, history);

  // With a freeze of 30 and a factorial of 10, successive locks last 30, 40 and 50 seconds; an
  // unlocked attempt reads the value without raising it.
  const float freeze = GetFreezeTime(tag, /*addFactorial=*/locked);
  state.UnFreezeAt = Elapsed() + TimeSpan::FromSeconds(freeze);
  return {locked, locked ? freeze : 0};
}

template <class Family>
std::optional<DateTime> BasicFrequentCheckUtil<Family>::GetUnFreezeTime(const std::string& tag) {
  const std::optional<TimeSpan>& at = StateOf<Family>(tag).UnFreezeAt;
  if (!at) return std::nullopt;
  // Adds the wait that is left to the calendar's present time: 12 seconds left at 10:00:00 give
  // 10:00:12. Once the freeze is over the difference is negative, so the result lies in the past
  // and is not empty.
  return DateTime::Now() + (*at - Elapsed());
}

template <class Family>
float BasicFrequentCheckUtil<Family>::GetFreezeTime(const std::string& tag, bool addFactorial) {
  TagState& state = ConfiguredStateOf<Family>(tag);
  // Read before the increase, so the caller gets the present length and only the next lock is
  // longer.
  const float freeze = state.FreezeTime;
  if (addFactorial) state.FreezeTime += state.Config->Factorial;
  return freeze;
}

template <class Family>
auto BasicFrequentCheckUtil<Family>::GetDateCache(const std::string& tag) -> History& {
  std::optional<History>& history = StateOf<Family>(tag).ClickData;
  if (!history) history = LoadCache<Family>(tag);
  return *history;
}

template <class Family>
auto BasicFrequentCheckUtil<Family>::AddDateCache(const std::string& tag, DateTime dateTime) -> History& {
  History& history = GetDateCache(tag);
  history.push_back(dateTime);
  LogOf<Family>().Log(text::Format("clickData  {0}, add value is-{1}", Listed(history, ","), dateTime));
  return history;
}

template <class Family>
auto BasicFrequentCheckUtil<Family>::Throttle(std::span<const DateTime> dateTimes, std::int32_t millisecond)
    -> std::vector<History> {
  return Windows(dateTimes, millisecond);
}

template <class Family>
auto BasicFrequentCheckUtil<Family>::Throttle(std::span<const std::int64_t> unixSeconds, std::int32_t millisecond)
    -> std::vector<std::vector<std::int64_t>> {
  // The numbers are converted just for measuring; the windows hold the original Unix seconds.
  return Windows(unixSeconds, millisecond, &Utils::TimeUtil::ToDateTime);
}

// The member bodies are visible only in this source file, so another family needs its own
// instantiation here, or its users will not link.
template class BasicFrequentCheckUtil<CommonFamily>;
template class BasicFrequentCheckUtil<AccountFamily>;

}  // namespace Orvalis::Common
