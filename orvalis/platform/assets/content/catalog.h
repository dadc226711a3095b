#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"

namespace Orvalis::assets {

class Asset;
class Bundle;

/// What a catalog's file holds.
struct ORVALIS_API CatalogFile {
  static constexpr std::string_view kName = "catalog.json";
  static constexpr int kVersion = 1;

  struct Entry {
    std::string Address;
    /// 32 lower-case hexadecimal digits, or empty.
    std::string Guid;
    std::vector<std::string> Labels;
    /// A path below the catalog's own folder, which no symbolic link may lead out of.
    std::string Bundle;

    static constexpr auto kFields =
        std::tuple{json::Field("address", &Entry::Address).Required(), json::Field("guid", &Entry::Guid),
                   json::Field("labels", &Entry::Labels), json::Field("bundle", &Entry::Bundle).Required()};
  };

  int Version = kVersion;
  std::vector<Entry> Assets;

  static constexpr auto kFields = std::tuple{json::Field("version", &CatalogFile::Version).Required(),
                                             json::Field("assets", &CatalogFile::Assets).Required()};
};

/// Where one asset is.
struct ORVALIS_API Location {
  std::string Address;
  std::filesystem::path Bundle;

  /// The same for all keys of the asset, and for no other asset.
  std::string InternalId() const { return Bundle.string() + '#' + Address; }

  bool operator==(const Location&) const = default;
};

/// A directory from keys (addresses, GUIDs and labels) to the assets in a set of bundles. Any thread may use it.
class ORVALIS_API Catalog {
 public:
  /// Blocks. Throws `io::IoError`, or a `FormatError` that names the file. A bundle is opened when it is first needed.
  explicit Catalog(const std::filesystem::path& path);

  /// Absolute.
  const std::filesystem::path& Path() const { return path_; }

  /// Each key once, in the order of the file.
  const std::vector<std::string>& Keys() const { return keys_; }

  /// In the order of the file; empty for an unknown key.
  std::span<const Location> Locate(const std::string& key) const;

  /// Blocks, and gives a new asset each time. Throws what `Bundle` does, and `FormatError` if the bundle lacks it or,
  /// when it is first opened, a symbolic link leads its file out of the catalog's folder (see `io::IsInsideOnDisk`).
  std::shared_ptr<const Asset> Read(const Location& location) const;

 private:
  void Add(const CatalogFile::Entry& entry);
  void AddKey(const std::string& key, const Location& location);
  std::shared_ptr<const Bundle> Open(const std::filesystem::path& bundle) const;

  std::filesystem::path path_;
  std::vector<std::string> keys_;
  std::unordered_map<std::string, std::vector<Location>> locations_;

  mutable std::mutex mutex_;
  mutable std::map<std::filesystem::path, std::shared_ptr<const Bundle>> bundles_;
};

}  // namespace Orvalis::assets
