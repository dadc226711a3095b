/*
 * Mounts catalogs, and loads assets, location lists and scenes from them by key. One Content per
 * runtime holds the mounts, newest first, and that order decides which catalog answers for a key.
 * A keyed load picks its mount and location on the main thread, reads the asset on whichever
 * thread fetches, and on delivery shares it through the mount's Loaded map.
 */
#include "orvalis/platform/assets/content/content.h"

#include <fmt/core.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "orvalis/base/async/runtime.h"
#include "orvalis/platform/assets/loading/internal/background_load.h"
#include "orvalis/platform/scene/engine.h"
#include "orvalis/platform/scene/internal/world.h"

namespace Orvalis::assets {
namespace {

using internal::BackgroundLoad;

/// A catalog in use, and those of its assets that are loaded, by address.
struct Mount {
  std::shared_ptr<const assets::Catalog> Catalog;
  // Weak, so that the map keeps no asset alive: once the last holder lets go, the next load reads
  // it afresh.
  std::unordered_map<std::string, std::weak_ptr<const Asset>> Loaded;
};

struct Content {
  static Content& Current() { return Runtime::Current().Slot<Content>(); }

  void Add(std::shared_ptr<const Catalog> catalog) {
    // A catalog read again gets a new mount with an empty Loaded map, so later loads do not pick
    // up the old one's assets. Keyed loads under way hold their old mount themselves.
    std::erase_if(Mounts, [&](const auto& mount) { return mount->Catalog->Path() == catalog->Path(); });
    Mounts.insert(Mounts.begin(), std::make_shared<Mount>(std::move(catalog)));
  }

  /// Null when no catalog has the key.
  std::shared_ptr<Mount> NewestWith(const std::string& key) const {
    const auto found =
        std::ranges::find_if(Mounts, [&](const auto& each) { return !each->Catalog->Locate(key).empty(); });
    return found == Mounts.end() ? nullptr : *found;
  }

  std::filesystem::path Folder;
  std::vector<std::shared_ptr<Mount>> Mounts;  // Newest first.
  // Holds what LoadAsset starts until its release, so a load whose handles were all dropped still
  // counts.
  std::unordered_set<std::shared_ptr<internal::OperationCore>> Unreleased;
};

class CatalogLoad final : public BackgroundLoad {
 public:
  explicit CatalogLoad(const std::filesystem::path& path) : BackgroundLoad(typeid(catalog_), path.string()) {}

 private:
  void Fetch() override { catalog_ = std::make_shared<Catalog>(Key()); }
  void Deliver() override {
    Content::Current().Add(catalog_);
    Succeed(std::move(catalog_));
  }

  std::shared_ptr<const Catalog> catalog_;
};

class LocationsLoad final : public BackgroundLoad {
 public:
  explicit LocationsLoad(std::string key) : BackgroundLoad(typeid(std::vector<Location>), std::move(key)) {}

 private:
  void Deliver() override {
    const Content& content = Content::Current();
    std::vector<Location> locations;
    for (const auto& mount : content.Mounts) {
      for (const Location& location : mount->Catalog->Locate(Key())) {
        // Say an old catalog labels "bat" and "rat" as "enemy", and a newer one also has "bat".
        // For "enemy" the old "bat" is skipped, because the newest mount with that address is
        // another one, and "rat" stays.
        if (content.NewestWith(location.Address) == mount) locations.push_back(location);
      }
    }
    Succeed(std::move(locations));
  }
};

/// Reads the first asset that has the key, unless another load holds it already.
class KeyedLoad : public BackgroundLoad {
 protected:
  using BackgroundLoad::BackgroundLoad;

  const std::string& Address() const { return location_->Address; }

  /// For `Deliver`. Of several loads that read the asset side by side, all get the copy of the first to arrive.
  std::shared_ptr<const Asset> TakeAsset() {
    // The map holds only a weak pointer, so this local share must live until the lock below. If
    // two loads both read "bat", the first stores its copy; the second finds it alive, returns it
    // and drops its own. Had the first been released by then, the second would store its copy
    // instead.
    const auto own = wasLoaded_ ? std::exchange(shared_, {}) : std::exchange(read_, {});
    std::weak_ptr<const Asset>& loaded = mount_->Loaded[Address()];
    if (loaded.expired()) loaded = own;
    return loaded.lock();
  }

  // The copy in read_ is left alone, because Fetch may be writing it on another thread at this
  // moment.
  void OnRelease() override { shared_.reset(); }

  void Prepare() override {
    const Content& content = Content::Current();
    const auto owner = content.NewestWith(Key());
    if (!owner) throw KeyNotFoundError(fmt::format("No asset has the key \"{}\".", Key()));
    // A GUID or label of an old catalog leads to an address that a newer one may have taken over.
    const std::string& address = owner->Catalog->Locate(Key()).front().Address;
    mount_ = content.NewestWith(address);
    // The pointer stays good because mount_ keeps the catalog alive and its map does not change
    // after construction. The list cannot be empty, since NewestWith chose a mount that has the
    // address.
    location_ = &mount_->Catalog->Locate(address).front();
    shared_ = mount_->Loaded[Address()].lock();
    // Kept apart from shared_, which a release may reset on the main thread while Fetch is
    // deciding on another whether to read.
    wasLoaded_ = shared_ != nullptr;
  }

 private:
  void Fetch() final {
    if (!wasLoaded_) read_ = mount_->Catalog->Read(*location_);
  }

  std::shared_ptr<Mount> mount_;
  const Location* location_ = nullptr;
  bool wasLoaded_ = false;
  std::shared_ptr<const Asset> shared_;  // The main thread's.
  std::shared_ptr<const Asset> read_;    // The fetching thread's.
};

class AssetLoad final : public KeyedLoad {
 public:
  using View = std::any (*)(const std::shared_ptr<const Asset>&);

  AssetLoad(std::string key, const std::type_info& resultType, View view)
      : KeyedLoad(resultType, std::move(key)), view_(view) {}

 private:
  void Deliver() override {
    auto asset = TakeAsset();
    std::any result = view_(asset);
    if (!result.has_value()) {
      throw InvalidCastError(fmt::format("The asset \"{}\" ({}) is of another type.", Key(), asset->File()));
    }
    Succeed(std::move(result), std::move(asset));
  }

  void OnRelease() override {
    KeyedLoad::OnRelease();
    // A release may come when no runtime is current, and then there is no set to erase from.
    if (Runtime::TryCurrent()) Content::Current().Unreleased.erase(shared_from_this());
  }

  View view_;
};

class SceneLoad final : public KeyedLoad {
 public:
  explicit SceneLoad(std::string key) : KeyedLoad(typeid(std::string), std::move(key)) {}

 private:
  void Deliver() override {
    const auto asset = TakeAsset();
    const Handle<SceneObject> scene = asset->As<SceneObject>();
    if (!scene || scene->Components().size() > 1) {
      throw FormatError(fmt::format("{}: A scene is a template whose root has no components.", asset->File()));
    }
    // The callback holds the asset, so the template lives until it has been cloned. The result is
    // the address even if the key was a GUID or a label.
    Engine::Current().LoadScene(Address(), [asset] { CloneChildrenAsRoots(asset->As<SceneObject>()); });
    Succeed(Address());
  }

  /// Each child wakes only once it is a root, so that it can keep itself across scenes without the others.
  static void CloneChildrenAsRoots(const Handle<SceneObject>& scene) {
    // The holder is inactive from the start, so its children do not wake under it. Each child that
    // leaves makes the next one Child(0), so A, B and C become roots in that order, and the holder
    // is empty when it is destroyed.
    const auto holder = Instantiate(scene, {}, [](SceneObject& clone) { clone.SetActive(false); });
    while (holder->ChildCount() > 0) holder->Child(0)->SetParent({});
    holder->Destroy();
  }
};

}  // namespace

void SetContentFolder(const std::filesystem::path& folder) {
  Content& content = Content::Current();
  content.Folder = folder;
  Orvalis::internal::Guarded([&] { content.Add(std::make_shared<Catalog>(folder / CatalogFile::kName)); });
}

const std::filesystem::path& ContentFolder() { return Content::Current().Folder; }

std::vector<std::shared_ptr<const Catalog>> Catalogs() {
  std::vector<std::shared_ptr<const Catalog>> catalogs;
  // Inserting at the front turns the newest-first mounts C, B, A into A, B, C.
  for (const auto& mount : Content::Current().Mounts) catalogs.insert(catalogs.begin(), mount->Catalog);
  return catalogs;
}

LoadHandle<std::shared_ptr<const Catalog>> LoadCatalog(const std::filesystem::path& path) {
  return std::make_shared<CatalogLoad>(path)->Start().As<std::shared_ptr<const Catalog>>();
}

LoadHandle<std::vector<Location>> LoadLocations(std::string key) {
  return std::make_shared<LocationsLoad>(std::move(key))->Start().As<std::vector<Location>>();
}

AnyLoadHandle internal::LoadAsset(std::string key, const std::type_info& resultType, AssetLoad::View view) {
  const auto load = std::make_shared<AssetLoad>(std::move(key), resultType, view);
  Content::Current().Unreleased.insert(load);
  return load->Start();
}

// Loads of catalogs, location lists and scenes do not enter this set, so they are not counted.
std::size_t UnreleasedLoadCount() { return Content::Current().Unreleased.size(); }

LoadHandle<std::string> LoadScene(std::string key) {
  return std::make_shared<SceneLoad>(std::move(key))->Start().As<std::string>();
}

}  // namespace Orvalis::assets
