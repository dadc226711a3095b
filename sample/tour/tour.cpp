#include "sample/tour/tour.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "desktop/paint/painter.h"
#include "orvalis/base/text/ascii.h"
#include "orvalis/base/text/regex.h"
#include "orvalis/platform/scene/engine.h"

namespace Orvalis::sample {
namespace {

using namespace std::chrono_literals;

constexpr auto kFrame = 20ms;
constexpr auto kPatience = 20s;

void RunFrame() { Engine::Current().Frame(kFrame); }

std::string PictureName(int step, std::string_view title) {
  std::string words = text::ToLower(title);
  std::ranges::replace(words, ' ', '-');
  return fmt::format("step-{:02}-{}.png", step, words);
}

void RemoveOldPictures(const std::filesystem::path& folder) {
  const text::Regex pictureName(R"(^step-\d+-.*\.png$)");
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    if (pictureName.IsMatch(file.path().filename().string())) std::filesystem::remove(file);
  }
}

}  // namespace

Tour::Tour(Host& host, std::filesystem::path pictures) : Player(RunFrame), host_(host), pictures_(std::move(pictures)) {
  std::filesystem::create_directories(pictures_);
  RemoveOldPictures(pictures_);
  console::OnLine() += [logged = errorLogged_](std::string_view message, std::string_view, console::LogType type) {
    // The SDK's start logs each poll that finds the store's SDK not ready yet, as on any device.
    if (message.starts_with("agentHub not ready")) return;
    if (type != console::LogType::Info && type != console::LogType::Warning) *logged = true;
  };
}

void Tour::Step(std::string_view title, const std::function<void()>& play) {
  std::exception_ptr failure;
  try {
    play();
    RunFrame();
    ThrowIfErrorsWereLogged();
  } catch (...) {
    failure = std::current_exception();
  }
  const std::filesystem::path picture = pictures_ / PictureName(++steps_, title);
  desktop::Paint(*ui::CurrentDrawList()).SavePng(picture);
  fmt::print("{:6} {:2}  {}\n", failure ? "FAILED" : "ok", steps_, title);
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
