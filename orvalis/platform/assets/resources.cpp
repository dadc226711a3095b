#include "orvalis/platform/assets/resources.h"

#include <map>
#include <vector>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/io/path.h"
#include "orvalis/platform/device/packaged.h"

namespace Orvalis::assets {
namespace {

struct Resources {
  static Resources& Current() { return Runtime::Current().Slot<Resources>(); }

  std::vector<std::filesystem::path> Roots;  // In the order of searching.
  std::map<std::filesystem::path, std::shared_ptr<const Asset>> Loaded;
};

std::shared_ptr<const Asset> FindBelow(const std::filesystem::path& root, const std::string& name) {
  const auto file = io::ResolveInside(root, name);
  if (!file) return nullptr;

  auto& loaded = Resources::Current().Loaded;
  if (const auto known = loaded.find(*file); known != loaded.end()) return known->second;
  if (!packaged::Exists(*file) || !io::IsInsideOnDisk(root, *file, io::FinalLink::Followed)) return nullptr;
  return loaded[*file] = std::make_shared<Asset>(name, packaged::Read(*file));
}

}  // namespace

void AddResourceRoot(const std::filesystem::path& folder) {
  auto& roots = Resources::Current().Roots;
  roots.insert(roots.begin(), std::filesystem::absolute(folder));
}

std::shared_ptr<const Asset> FindResource(std::string_view path, std::span<const char* const> suffixes) {
  for (const std::filesystem::path& root : Resources::Current().Roots) {
    for (const char* suffix : suffixes) {
      if (auto asset = FindBelow(root, std::string(path) + suffix)) return asset;
    }
  }
  return nullptr;
}

}  // namespace Orvalis::assets
