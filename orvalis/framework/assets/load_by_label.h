#pragma once

#include <memory>
#include <string>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"
#include "orvalis/framework/assets/asset_manager.h"

namespace brinnet::AssetManagement {

/// Loads every asset of a label and files the loads under the assets' GUID keys, first as loading and, once all have
/// completed, as loaded. Main thread only.
///
/// A key that is loaded already keeps its load, one that was loading takes the label's, and one that was unloaded
/// meanwhile stays unloaded. Each key that is filed holds a reference of its own. Failed loads are filed like the
/// others, and the operation still succeeds; only an error of its own fails it. Released before it ends, it still moves
/// the keys that it filed as loading to loaded once their loads complete.
class ORVALIS_API LoadAssetsByLabelOperation final
    : public Orvalis::assets::Operation<std::vector<Orvalis::assets::AnyLoadHandle>> {
 public:
  using Handles = std::vector<Orvalis::assets::AnyLoadHandle>;
  using Table = AssetManager::HandleTable;
  using LoadedCallback = Orvalis::Delegate<AssetManager::DelegateAssetLoaded>;
  using ById = Orvalis::OrderedMap<std::string, Orvalis::assets::AnyLoadHandle>;

  /// Files into the tables given, or into tables of its own for those that are null. They must outlive the operation.
  LoadAssetsByLabelOperation(Table* loadedDictionary, Table* loadingDictionary, std::string label,
                             LoadedCallback loadedCallback);

  /// The same as the manager's.
  static bool TryGetKeyLocationID(const Orvalis::assets::Catalog& locator, const std::string& key,
                                  std::string& internalID) {
    return AssetManager::TryGetKeyLocationID(locator, key, internalID);
  }

 private:
  void Execute() override;
  void OnRelease() override;

  static Orvalis::Task<> DoTask(std::shared_ptr<LoadAssetsByLabelOperation> self);
  /// Files the loads that have started, by internal id, as loading.
  void Fill(const ById& started);
  /// Files the first completed load of each internal id as loaded.
  void File(const ById& completed);
  /// Each GUID key of the content that leads to one asset, with that asset's internal id.
  static std::vector<std::pair<std::string, std::string>> GuidKeys();

  std::string _label;
  Table own_loaded_;
  Table own_loading_;
  Table* _loadedDictionary;
  Table* _loadingDictionary;
  LoadedCallback _loadedCallback;
  Handles started_;
  ById filed_;  // What this run filed as loading.
};

}  // namespace brinnet::AssetManagement
