#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "orvalis/common/family.h"
#include "orvalis/common/hub/replaceable.h"
#include "orvalis/common/hub/singleton.h"
#include "orvalis/platform/assets/resources.h"

namespace Orvalis::Resources {

/// Finds the files of packaged resources. It is called on the main thread.
class IResources {
 public:
  virtual ~IResources() = default;

  /// The file at `resPath` with one of the suffixes, or null. The agent keeps it, since a template ends with its asset.
  virtual std::shared_ptr<const assets::Asset> Load(std::string_view resPath,
                                                    std::span<const char* const> suffixes) = 0;
};

}  // namespace Orvalis::Resources

namespace Orvalis::Common {

/// Loads a family's templates, texts and data assets through the injected agent. Main thread only.
template <class Family>
class BasicResourcesHelper final : public Singleton<BasicResourcesHelper<Family>> {
 public:
  void Inject(std::shared_ptr<Resources::IResources> agent) { agent_.Set(std::move(agent)); }

  /// Empty if there is no such resource or it is no `T`. Throws `InvalidOperationError` without an agent.
  template <class T>
  assets::AssetPtr<T> Load(std::string_view resPath) const {
    const auto asset = agent_.Require("resource agent")->Load(resPath, assets::AssetKind<T>::kSuffixes);
    return asset ? asset->template As<T>() : assets::AssetPtr<T>();
  }

 private:
  Replaceable<Resources::IResources> agent_;
};

}  // namespace Orvalis::Common

namespace Orvalis::Resources {
using ResourcesHelper = Common::BasicResourcesHelper<Common::CommonFamily>;
}

namespace HostCommon::Wrapper {

/// The agent for the engine's own resources.
class ConcreteResources final : public Orvalis::Resources::IResources {
 public:
  std::shared_ptr<const Orvalis::assets::Asset> Load(std::string_view resPath,
                                                     std::span<const char* const> suffixes) override {
    return Orvalis::assets::FindResource(resPath, suffixes);
  }
};

}  // namespace HostCommon::Wrapper

namespace Orvalis::Services::Accounts::Utils {
using HostCommon::Wrapper::ConcreteResources;
using Resources::IResources;
using ResourcesHelper = Common::BasicResourcesHelper<Common::AccountFamily>;
}  // namespace Orvalis::Services::Accounts::Utils
