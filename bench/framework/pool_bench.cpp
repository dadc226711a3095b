/*
 * Counts the allocations of taking an instance from an asset pool and returning it. It writes a
 * template and a rule file, packs them into a content folder, and opens a pool on the asset's
 * GUID. Frames run until the pool is ready, and 1,000 rounds go uncounted before the 1,000 that
 * are measured.
 */
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "bench/support/figures.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/base/io/file.h"
#include "orvalis/framework/assets/asset_reference_pool.h"
#include "orvalis/framework/assets/pool_object.h"
#include "orvalis/platform/assets/content/content.h"
#include "orvalis/platform/scene/component_registry.h"
#include "orvalis/platform/scene/engine.h"
#include "tools/pack/content_packer.h"

namespace Orvalis::bench {
namespace {

namespace fs = std::filesystem;
using brinnet::AssetManagement::Pooling::AssetReferencePool;

// Used in the rule file and again in the pool's reference; the two must agree for the pool to find
// the asset.
constexpr const char* kGuid = "0f8fad5bd9cb469fa16570867728950e";

// Has no fields, which is why the template gives it an empty object.
struct Marker : Component {
  static constexpr auto kFields = std::tuple{};
};

ORVALIS_BENCH(AssetPoolTake) {
  const fs::path folder = fs::temp_directory_path() / ("orvalis-pool-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder / "source");
  io::ReplaceFile(folder / "source" / "Bat.template.json", R"({"Marker": {}})");
  io::ReplaceFile(folder / "source" / "content.json",
                  std::string(R"({"rules": [{"path": "Bat.template.json", "address": "Bat", "guid": ")") + kGuid +
                      R"(", "bundle": "enemies"}]})");
  tools::PackContent(folder / "source", folder / "packed");
  {
    // The block ends the engine and the runtime before the folder that they read from is removed.
    Runtime runtime;
    Engine engine;
    engine.Start();
    // The name must match the key in the template, and is registered before the pool is created
    // from it.
    ComponentRegistry::Current().Register<Marker>("Marker");
    assets::SetContentFolder(folder / "packed");
    const auto pool = AssetReferencePool<Marker>::GetOrCreate(assets::AssetReference(kGuid), 10, {}, {});
    while (!pool->isReady()) engine.Frame(TimeSpan::FromMilliseconds(1));

    // A take that finds a free instance, and its return.
    const auto takeAndReturn = [&] {
      const Handle<Marker> taken = pool->TakeSync(Vector3(1), kNoRotation, {});
      // TakeSync yields only the component, so the object that returns it is looked up in the
      // entry paired with it.
      const auto entry = std::ranges::find(pool->entries(), taken, [](const auto& entry) { return entry.first; });
      entry->second->ReturnToPool();
    };
    for (int i = 0; i < 1000; ++i) takeAndReturn();
    engine.Frame(TimeSpan::FromMilliseconds(1));
    Report("Allocations in an asset pool's take and return", Allocations([&] {
             for (int i = 0; i < 1000; ++i) takeAndReturn();
           }),
           0);
    pool->Dispose();
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace Orvalis::bench
