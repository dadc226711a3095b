/*
 * Checks that the cost of loading by label stays in proportion to the number of keys. It packs two
 * folders of one-byte texts, 100 and 10,000, loads each in a fresh runtime and engine, and
 * compares the times per key. A load of linear cost gives a ratio near 1, a quadratic one a ratio
 * near 100. The median of five ratios keeps a single slow run from deciding the result.
 */
#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <string>

#include "bench/support/figures.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/base/crypto/digest.h"
#include "orvalis/base/io/file.h"
#include "orvalis/framework/assets/asset_manager.h"
#include "orvalis/platform/assets/content/bundle.h"
#include "orvalis/platform/scene/engine.h"

namespace Orvalis::bench {
namespace {

namespace fs = std::filesystem;

// The low `width` bytes, least significant first: Number(258, 2) gives the bytes 2 and 1. `width`
// may be at most 8, as shifting a 64-bit number by 64 is undefined.
std::string Number(std::uint64_t number, int width) {
  std::string bytes;
  for (int i = 0; i < width; ++i) bytes += static_cast<char>(number >> (8 * i));
  return bytes;
}

std::string Name(const std::string& name) { return Number(name.size(), 2) + name; }

/// Content of `count` one-byte texts that all have the label "all", each with a GUID.
fs::path Pack(const fs::path& folder, int count) {
  const std::string content = "x";
  const Bytes sha256 = crypto::Digest(crypto::DigestAlgorithm::Sha256, AsBytes(content));
  const std::string digest(AsText(sha256));
  std::string index, contents, catalog = R"({"version": 1, "assets": [)";
  for (int i = 0; i < count; ++i) {
    const std::string address = "a" + std::to_string(i);
    // Entries and contents are appended in the same order. One digest serves all entries, since
    // every content is the same single byte.
    index.append(Name(address)).append(Name(address + ".txt")).append(Number(content.size(), 8)).append(digest);
    contents += content;
    // Doubled braces stand for literal ones in fmt. The GUIDs count from 1, written as 32 hex
    // digits, so no two assets share one.
    catalog += fmt::format(R"({}{{"address": "{}", "guid": "{:032x}", "labels": ["all"], "bundle": "content.bundle"}})",
                           i ? ", " : "", address, i + 1);
  }
  fs::create_directories(folder);
  io::ReplaceFile(folder / "content.bundle", std::string(assets::Bundle::kMagic) + Number(assets::Bundle::kVersion, 1) +
                                                 Number(index.size(), 4) + index + contents);
  io::ReplaceFile(folder / "catalog.json", catalog + "]}");
  return folder;
}

/// The time of one label load of the folder's content, per key, in a runtime of its own.
double SecondsPerKey(const fs::path& folder, int count) {
  Runtime runtime;
  Engine engine;
  engine.Start();
  assets::SetContentFolder(folder);
  const auto start = std::chrono::steady_clock::now();
  const auto load = brinnet::AssetManagement::AssetManager::LoadAssetsByLabelAsync("all");
  while (!load.IsDone()) engine.Frame(TimeSpan::FromMilliseconds(1));
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  // A load that found fewer assets would look fast, so it fails the benchmark instead.
  if (brinnet::AssetManagement::AssetManager::loadedAssetsCount() != count) throw Error("The label load fell short.");
  // The clock has been read by now, so giving the assets back is not timed.
  load.Release();
  return took.count() / count;
}

ORVALIS_BENCH(LabelLoad) {
  const fs::path folder = fs::temp_directory_path() / ("orvalis-label-bench-" + std::to_string(::getpid()));
  const fs::path small = Pack(folder / "small", 100), large = Pack(folder / "large", 10'000);
  std::array<double, 5> ratios{};
  for (double& ratio : ratios) ratio = SecondsPerKey(large, 10'000) / SecondsPerKey(small, 100);
  std::ranges::sort(ratios);
  Report("A label load of 10,000 keys, time per key, over one of 100", ratios[ratios.size() / 2], 2, "x");
  fs::remove_all(folder);
}

}  // namespace
}  // namespace Orvalis::bench
