#include "orvalis/framework/assets/load_by_label.h"

#include <algorithm>
#include <utility>

#include "orvalis/base/text/guid.h"
#include "orvalis/platform/assets/content/content.h"

namespace brinnet::AssetManagement {

using namespace Orvalis;
using assets::AnyLoadHandle;
using ById = LoadAssetsByLabelOperation::ById;

LoadAssetsByLabelOperation::LoadAssetsByLabelOperation(Table* loadedDictionary, Table* loadingDictionary,
                                                       std::string label, LoadedCallback loadedCallback)
    : Operation("label \"" + label + '"'),
      _label(std::move(label)),
      _loadedDictionary(loadedDictionary ? loadedDictionary : &own_loaded_),
      _loadingDictionary(loadingDictionary ? loadingDictionary : &own_loading_),
      _loadedCallback(std::move(loadedCallback)) {}

void LoadAssetsByLabelOperation::Execute() {
  DoTask(std::static_pointer_cast<LoadAssetsByLabelOperation>(shared_from_this())).Forget();
}

Task<> LoadAssetsByLabelOperation::DoTask(std::shared_ptr<LoadAssetsByLabelOperation> self) {
  try {
    const auto locations = co_await assets::LoadLocations(self->_label).AsTask();
    if (self->IsDone()) co_return;  // Released meanwhile.

    const auto started = std::make_shared<ById>();
    const auto completed = std::make_shared<ById>();
    for (const assets::Location& location : locations) {
      const AnyLoadHandle load = assets::LoadAsset(location.Address);
      self->started_.push_back(load);
      const std::string internalID = location.InternalId();
      started->try_emplace(internalID, load);
      load.OnCompleted(
          [completed, internalID](const AnyLoadHandle& done) { completed->try_emplace(internalID, done); });
    }
    self->Fill(*started);

    for (const AnyLoadHandle& load : Handles(self->started_)) co_await load.AsTask();
    // The keys filed as loading are the manager's, and move on to loaded even if this operation was released
    // meanwhile.
    self->File(*completed);
    self->Complete(self->started_);  // Nothing, if released.
  } catch (...) {
    self->Fail(MessageOf(std::current_exception()));
  }
}

std::vector<std::pair<std::string, std::string>> LoadAssetsByLabelOperation::GuidKeys() {
  std::vector<std::pair<std::string, std::string>> keys;
  for (const auto& locator : assets::Catalogs()) {
    for (const std::string& key : locator->Keys()) {
      std::string internalID;
      if (Guid::TryParse(key) && TryGetKeyLocationID(*locator, key, internalID)) keys.emplace_back(key, internalID);
    }
  }
  return keys;
}

void LoadAssetsByLabelOperation::Fill(const ById& started) {
  for (const auto& [key, internalID] : GuidKeys()) {
    const AnyLoadHandle* load = started.Find(internalID);
    // A key that the manager holds already keeps what it has.
    if (!load || _loadedDictionary->contains(key) || _loadingDictionary->contains(key)) continue;
    load->Acquire();
    _loadingDictionary->try_emplace(key, *load);
    filed_.try_emplace(key, *load);
  }
}

void LoadAssetsByLabelOperation::File(const ById& completed) {
  for (const auto& [key, internalID] : GuidKeys()) {
    const AnyLoadHandle* done = completed.Find(internalID);
    const AnyLoadHandle* loading = _loadingDictionary->Find(key);
    // Not loading any more: unloaded meanwhile, or completed by the manager's own load.
    if (!done || !loading || _loadedDictionary->contains(key)) continue;
    const AnyLoadHandle* ours = filed_.Find(key);
    if (ours && *ours != *loading) ours = nullptr;
    // Once this operation has been released, only what the key holds is still valid.
    const AnyLoadHandle filing = done->IsValid() ? *done : ours ? *ours : AnyLoadHandle();
    if (!filing.IsValid()) continue;
    // Taken before the key's own reference goes, which may be the last one of the same load.
    filing.Acquire();
    if (ours && ours->IsValid()) ours->Release();
    // The manager's own load, if it was that, finds its key gone as it completes, and releases itself.
    _loadingDictionary->erase(key);
    _loadedDictionary->try_emplace(key, filing);
    if (_loadedCallback) _loadedCallback(key, filing);
  }
}

void LoadAssetsByLabelOperation::OnRelease() {
  for (const AnyLoadHandle& load : std::exchange(started_, {})) {
    if (load.IsValid()) load.Release();
  }
}

}  // namespace brinnet::AssetManagement
