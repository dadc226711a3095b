#include "sample/tour/tour.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "desktop/paint/painter.h"
#include "orvalis/base/text/ascii.h"
#include "orvalis/base/text/regex.h"
#include "orvalis/base/text/strings.h"
#include "orvalis/base/text/unicode.h"
#include "orvalis/platform/device/screen.h"
#include "orvalis/platform/scene/engine.h"
#include "orvalis/platform/ui/input/handlers.h"
#include "orvalis/platform/ui/layout/rectangle.h"
#include "sandbox/player/toasts.h"

namespace Orvalis::sample {
namespace {

using namespace std::chrono_literals;

constexpr auto kFrame = 20ms;
constexpr auto kPatience = 20s;
/// How long a player looks at the screen that a step leaves, in the game's time, as a player takes in each screen
/// before they act again: long enough for what moves to come to rest, and for a toast that came in the step to be read
/// and to be gone before the next step's picture.
constexpr auto kLook = 3s;

void RunFrame() { Engine::Current().Frame(kFrame); }

/// Where each shown toast is now.
std::vector<std::pair<const SceneObject*, ui::Rect>> Toasts() {
  std::vector<std::pair<const SceneObject*, ui::Rect>> toasts;
  for (const sandbox::ShownToast& toast : sandbox::ShownToasts()) toasts.emplace_back(toast.Node.Get(), toast.Bubble);
  return toasts;
}

/// What is wrong with where the toasts rest, if anything: each lies wholly on the screen, on no other and not on the
/// title of the window that it lies over.
std::optional<std::string> ToastsOutOfPlace() {
  const ui::Rect screen{0, 0, static_cast<float>(screen::Width()), static_cast<float>(screen::Height())};
  const std::vector<sandbox::ShownToast> toasts = sandbox::ShownToasts();
  for (auto toast = toasts.begin(); toast != toasts.end(); ++toast) {
    const ui::Rect& area = toast->Bubble;
    const Handle<SceneObject> heading = ui::FrontHeadingBeneath(*toast->Node);
    const auto title = heading ? heading->GetComponent<ui::Rectangle>() : nullptr;
    if (!(screen.Contains(area.Min()) && area.Max().x <= screen.Width && area.Max().y <= screen.Height)) {
      return fmt::format(R"(the toast "{}" lies off the screen)", toast->Text);
    }
    if (title && area.Overlaps(title->ScreenBounds())) {
      return fmt::format(R"(the toast "{}" lies on the title of the window beneath it)", toast->Text);
    }
    for (auto other = toasts.begin(); other != toast; ++other) {
      if (area.Overlaps(other->Bubble)) return fmt::format(R"(the toast "{}" lies on "{}")", toast->Text, other->Text);
    }
  }
  return std::nullopt;
}

/// The frames of a look need no real time, nothing the player waits for is in them, and they may be long, as on a slow
/// device, since no picture is taken of them. Its picture shows the toasts at rest, not on their way in or out, for a
/// still shows one that passes behind another as lying on it.
void Look() {
  constexpr auto kLongFrame = 100ms;
  for (std::chrono::milliseconds left = kLook; left > 0ms; left -= kLongFrame) Engine::Current().Frame(kLongFrame);
  for (auto [before, left] = std::pair(Toasts(), 50); left-- > 0;) {
    RunFrame();
    auto now = Toasts();
    if (now == before) break;
    before = std::move(now);
  }
}

/// The title's words in letters and digits, joined by hyphens, so that no shell or browser needs the name quoted.
std::string PictureName(int step, std::string_view title) {
  std::string name = fmt::format("step-{:02}", step);
  bool between = true;
  for (const char c : text::ToLower(title)) {
    if (c == '\'') continue;
    if (!text::IsAsciiLetter(c) && !text::IsAsciiDigit(c)) {
      between = true;
      continue;
    }
    if (std::exchange(between, false)) name += '-';
    name += c;
  }
  return name + ".png";
}

void RemoveOldPictures(const std::filesystem::path& folder) {
  const text::Regex pictureName(R"(^step-\d+-.*\.png$)");
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    if (pictureName.IsMatch(file.path().filename().string())) std::filesystem::remove(file);
  }
}

/// The SDK's start logs each poll that finds the store's SDK not ready yet, as on any device.
bool IsExpected(std::string_view message) { return message.starts_with("agentHub not ready"); }

/// What the library logged in a failed step that may tell why: the last of its warnings and errors, and the lines that
/// came last, in their order. What every run logs tells nothing.
std::vector<LibraryLog::Line> Explaining(const std::vector<LibraryLog::Line>& step) {
  constexpr std::size_t kTroubles = 20, kLast = 5;
  std::vector<LibraryLog::Line> shown;
  std::size_t troubles = 0, last = 0;
  for (auto line = step.rbegin(); line != step.rend(); ++line) {
    if (IsExpected(line->Message)) continue;
    const bool trouble = line->Type != console::LogType::Info && troubles < kTroubles;
    troubles += trouble;
    if (trouble || last < kLast) shown.push_back(*line);
    ++last;
  }
  std::ranges::reverse(shown);
  return shown;
}

/// Below the step's line, each cut to a width that a console shows; the file holds them whole.
void PrintExplaining(const std::vector<LibraryLog::Line>& lines, const std::filesystem::path& file) {
  constexpr std::size_t kWidth = 240;  // In UTF-16 units.
  constexpr std::string_view kIndent = "           ";
  if (lines.empty()) {
    fmt::print("{}The library logged nothing in the step. Its log is {}\n", kIndent, file.string());
    return;
  }
  fmt::print("{}The library logged (its whole log is in {}):\n", kIndent, file.string());
  for (const LibraryLog::Line& line : lines) {
    std::vector<std::string> rows = text::Split(line.Text(), '\n');
    rows.pop_back();
    for (const std::string& row : rows) {
      const std::string_view cut = text::Utf16Substring(row, 0, kWidth);
      fmt::print("{}{}{}\n", kIndent, cut, cut.size() < row.size() ? "…" : "");
    }
  }
}

}  // namespace

Tour::Tour(Host& host, std::filesystem::path pictures) : Player(RunFrame), host_(host), pictures_(std::move(pictures)) {
  std::filesystem::create_directories(pictures_);
  RemoveOldPictures(pictures_);
  console::OnLine() += [logged = errorLogged_](std::string_view message, std::string_view, console::LogType type) {
    if (IsExpected(message)) return;
    if (type != console::LogType::Info && type != console::LogType::Warning) *logged = true;
  };
}

void Tour::Step(std::string_view title, const std::function<void()>& play) {
  const auto& calendar = host_.Chosen().Calendar;
  if (calendar && calendar->FromStep == steps_ + 1) host_.Clock().SetCalendar(calendar->By);
  std::exception_ptr failure;
  windows_.Begin();
  try {
    play();
    Look();
    ThrowIfErrorsWereLogged();
    if (const auto wrong = ToastsOutOfPlace()) throw Error("On the screen, " + *wrong + ".");
    if (const auto window = windows_.Unexpected())
      throw Error("A window that the step did not expect is open: " + *window);
  } catch (...) {
    failure = std::current_exception();
  }
  const std::filesystem::path picture = pictures_ / PictureName(++steps_, title);
  desktop::Paint(*ui::CurrentDrawList()).SavePng(picture);
  fmt::print("{:6} {:2}  {}\n", failure ? "FAILED" : "ok", steps_, title);
  if (failure) PrintExplaining(Explaining(host_.Log().Since(firstLineOfStep_)), host_.Log().File());
  firstLineOfStep_ = host_.Log().NextNumber();
  std::fflush(stdout);
  if (failure) throw Error(fmt::format("{} See {}", MessageOf(failure), picture.string()), failure);
}

void Tour::Expect(bool holds, std::string_view what) const {
  if (!holds) throw Error(fmt::format("Expected that {}.", what));
}

void Tour::ExpectText(const Target& target, std::string_view expected) const {
  const std::string shown = Read(target);
  Expect(shown == expected, fmt::format(R"(the screen reads "{}", not "{}")", expected, shown));
}

void Tour::WaitFor(const std::string& path) {
  WaitUntil([&] { return Sees(path); }, path + " appears");
}

void Tour::WaitUntil(const std::function<bool()>& condition, std::string_view what) {
  for (const auto deadline = std::chrono::steady_clock::now() + kPatience; !condition(); RunFrame()) {
    ThrowIfErrorsWereLogged();
    Expect(std::chrono::steady_clock::now() < deadline, what);
    std::this_thread::sleep_for(kFrame);
  }
}

void Tour::Rotate() {
  host_.Device().Turn(screen::Width() > screen::Height() ? ScreenOrientation::Portrait
                                                         : ScreenOrientation::LandscapeLeft);
  RunFrame();
}

void Tour::Skip(TimeSpan span) {
  for (TimeSpan left = span; left > TimeSpan(); left -= 1s) {
    const TimeSpan step = std::min<TimeSpan>(left, 1s);
    host_.Clock().Skip(step);
    Runtime::Current().RunDueTimers();
    Engine::Current().Frame(step);
  }
}

void Tour::ThrowIfErrorsWereLogged() const { Expect(!*errorLogged_, "no error is logged"); }

}  // namespace Orvalis::sample
