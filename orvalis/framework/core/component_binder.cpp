/*
 * Stores the member lists that the header's templates build, one entry per class in a slot of the
 * current runtime, so later binds of a class only look it up.
 */
#include "orvalis/framework/core/component_binder.h"

#include <unordered_map>

#include "orvalis/base/async/runtime.h"

namespace brinnet {
namespace {

template <class Level>
struct Cache {
  std::unordered_map<std::type_index, Level> cache;
};

}  // namespace

bool ComponentBinder::Has(std::type_index type) {
  return Orvalis::Runtime::Current().Slot<Cache<Level>>().cache.contains(type);
}

const ComponentBinder::Level* ComponentBinder::Find(std::type_index type) {
  auto& cache = Orvalis::Runtime::Current().Slot<Cache<Level>>().cache;
  const auto found = cache.find(type);
  // Map entries do not move on a rehash, so this pointer outlasts later additions.
  if (found != cache.end()) return &found->second;
  // A class without a base to bind records void, which ends the caller's walk.
  if (type == typeid(void)) return nullptr;
  throw Orvalis::ArgumentError("The class " + std::string(type.name()) + " has never been bound.");
}

bool ComponentBinder::Add(std::type_index type, Level level) {
  return Orvalis::Runtime::Current().Slot<Cache<Level>>().cache.try_emplace(type, std::move(level)).second;
}

std::size_t ComponentBinder::CachedTypes() { return Orvalis::Runtime::Current().Slot<Cache<Level>>().cache.size(); }

}  // namespace brinnet
