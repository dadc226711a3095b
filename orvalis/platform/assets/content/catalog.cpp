/*
 * Turns a catalog's JSON into a map from keys to asset locations, and reads assets from the
 * bundles that those locations name. Only the constructor fills the map, so look-ups take no lock.
 * Bundles open on demand inside const methods, and the mutex guards the cache that shares them
 * between threads.
 */
#include "orvalis/platform/assets/content/catalog.h"

#include <fmt/core.h>

#include "orvalis/base/io/path.h"
#include "orvalis/base/json/json.h"
#include "orvalis/platform/assets/content/bundle.h"

namespace Orvalis::assets {

Catalog::Catalog(const std::filesystem::path& path) : path_(std::filesystem::absolute(path).lexically_normal()) {
  const std::string text = io::ReadTextFile(path_);
  try {
    const auto file = json::Read<CatalogFile>(text);
    if (!file) throw FormatError("It is empty.");
    if (file->Version != CatalogFile::kVersion) throw FormatError("Its version is unknown.");
    for (const CatalogFile::Entry& entry : file->Assets) Add(entry);
  } catch (const Error& error) {
    throw FormatError(fmt::format("{} is not a usable catalog: {}", path_.string(), error.Message()));
  }
}

void Catalog::Add(const CatalogFile::Entry& entry) {
  if (entry.Address.empty()) throw FormatError("An asset has no address.");
  const auto bundle = io::ResolveInside(path_.parent_path(), entry.Bundle);
  if (!bundle) throw FormatError(fmt::format("The bundle of \"{}\" lies outside its folder.", entry.Address));

  const Location location{entry.Address, *bundle};
  AddKey(entry.Address, location);
  AddKey(entry.Guid, location);
  for (const std::string& label : entry.Labels) AddKey(label, location);
}

void Catalog::AddKey(const std::string& key, const Location& location) {
  if (key.empty()) return;
  std::vector<Location>& known = locations_[key];
  if (known.empty()) keys_.push_back(key);
  // The keys of one entry arrive in a row, so comparing with the last location is enough: address
  // "bat" with a label "bat" gives one location, while two addresses that share a label give two.
  if (known.empty() || known.back() != location) known.push_back(location);
}

std::span<const Location> Catalog::Locate(const std::string& key) const {
  const auto found = locations_.find(key);
  return found == locations_.end() ? std::span<const Location>() : found->second;
}

std::shared_ptr<const Asset> Catalog::Read(const Location& location) const {
  // Open lets go of the mutex before it returns, so the read itself runs outside the lock.
  if (auto asset = Open(location.Bundle)->Read(location.Address)) return asset;
  throw FormatError(fmt::format("The bundle {} lacks \"{}\".", location.Bundle.string(), location.Address));
}

std::shared_ptr<const Bundle> Catalog::Open(const std::filesystem::path& bundle) const {
  const std::scoped_lock lock(mutex_);
  // If a step below throws, a null entry stays behind, and the next call tries to open the bundle
  // again.
  std::shared_ptr<const Bundle>& opened = bundles_[bundle];
  if (opened) return opened;
  // The name was checked as text when the catalog was read, but the folder may have changed on the disk since.
  if (!io::IsInsideOnDisk(path_.parent_path(), bundle, io::FinalLink::Followed)) {
    throw FormatError(fmt::format("A link leads the bundle {} outside its folder.", bundle.string()));
  }
  opened = std::make_shared<Bundle>(bundle);
  return opened;
}

}  // namespace Orvalis::assets
