/*
 * Checks that an idle user interface costs no allocations and that its frame time hardly depends
 * on how many nodes it shows. Populate loads a scene with a focused input field, a text and a
 * given number of images, and RunFrames drives it as a host would. Both scene sizes run in the
 * same engine, one after the other, and only their frames are timed.
 */
#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>

#include "bench/support/figures.h"
#include "desktop/paint/text_shaper.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/base/scope_exit.h"
#include "orvalis/base/text/guid.h"
#include "orvalis/platform/scene/engine.h"
#include "orvalis/platform/ui/graphics/image.h"
#include "orvalis/platform/ui/layout/canvas.h"
#include "orvalis/platform/ui/layout/internal/stack_layout.h"
#include "orvalis/platform/ui/widgets/input_field.h"
#include "sandbox/device/device.h"

namespace Orvalis::bench {
namespace {

/// Frames as a host runs them: each ends by asking what to paint and where the keyboard belongs.
void RunFrames(Engine& engine, int count) {
  while (count-- > 0) {
    engine.Frame(TimeSpan::FromMilliseconds(20));
    // The results are marked as used so that the compiler cannot drop the queries, whose cost
    // belongs to the frame.
    DoNotOptimize(ui::CurrentDrawList());
    DoNotOptimize(ui::TextInputArea());
  }
}

/// A column of images under a field that has the focus.
void Populate(Engine& engine, int images) {
  engine.LoadScene("idle", [&] {
    const auto canvas = SceneObject::Create();
    canvas->AddComponent<ui::Canvas>();
    canvas->AddComponent<ui::VerticalLayout>();
    const auto addRow = [&] {
      // Rows are children of the canvas object, which also carries the layout that stacks them.
      const auto row = SceneObject::Create("Row", canvas);
      row->AddComponent<ui::Rectangle>();
      return row;
    };
    // The focus matters: it makes the text input area a real question in every frame.
    addRow()->AddComponent<ui::InputField>()->Focus();
    addRow()->AddComponent<ui::Text>()->SetText("Idle");
    for (int i = 0; i < images; ++i) addRow()->AddComponent<ui::Image>();
  });
  // The frames in which the new scene starts and is first laid out stay out of the measurement.
  RunFrames(engine, 2);
}

ORVALIS_BENCH(IdleUi) {
  Runtime runtime;
  const auto folder = std::filesystem::temp_directory_path() / ("orvalis-" + Guid::New().ToString());
  const ScopeExit cleanUp([&] { std::filesystem::remove_all(folder); });
  sandbox::Device::Install(folder);
  ui::SetTextShaper(desktop::MakeTextShaper());
  Engine engine;

  Populate(engine, 10'000);
  Report("Allocations in an idle frame that shows a UI", Allocations([&] { RunFrames(engine, 100); }) / 100, 0);

  const auto timeFrames = [&](int images) {
    Populate(engine, images);
    const auto start = std::chrono::steady_clock::now();
    // The clock starts after Populate, so building 10,000 rows does not weigh on the larger scene.
    RunFrames(engine, 50'000);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start);
  };
  std::array<double, 9> ratios{};
  // The two sizes are timed back to back, so a slow spell of the machine tends to hit both halves
  // of a ratio.
  for (double& ratio : ratios) ratio = timeFrames(10'000) / timeFrames(100);
  std::ranges::sort(ratios);
  // After sorting, index 4 of the 9 is the median, which a few disturbed runs cannot move far.
  Report("Idle frame that shows 10,000 UI nodes, over one that shows 100", ratios[ratios.size() / 2], 1.5, "x");
}

}  // namespace
}  // namespace Orvalis::bench
