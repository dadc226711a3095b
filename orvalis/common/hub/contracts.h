#pragma once

#include <concepts>
#include <memory>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"

/// The shapes that services have in common. A service states one in its source file, if it has one:
/// `static_assert(Inject<ZipHelper, IZip>);`
namespace Orvalis::Common {

/// Takes its agents at any time, in place of those it had.
template <class Service, class... Agents>
concept Inject = requires(Service& service, std::shared_ptr<Agents>... agents) { service.Inject(agents...); };

/// Knows whether it has been set up.
template <class Service>
concept Initialisable = requires(Service& service) {
  { service.IsInit() } -> std::same_as<bool>;
  service.SetIsInit(true);
};

/// Takes its agents once, and again only when forced.
template <class Service, class... Agents>
concept InitEx = Initialisable<Service> && requires(Service& service, std::shared_ptr<Agents>... agents, bool force) {
  service.Init(agents..., force);
};

template <class Service, class... Data>
concept Init = Initialisable<Service> && requires(Service& service, Data... data) { service.Init(data...); };

template <class Service, class... Data>
concept TaskInit = Initialisable<Service> && requires(Service& service, Data... data) {
  { service.Init(data...) } -> std::same_as<Task<>>;
};

template <class Service, class T, class... Data>
concept IFactory = requires(Service& service, Data... data) {
  { service.Create(data...) } -> std::convertible_to<T>;
};

/// Hands out a `T` for each `Data`, and takes it back.
template <class Service, class T, class Data, class... Extra>
concept IPool = requires(Service& service, T item, Data data, Extra... extra) {
  { service.Take(data) } -> std::convertible_to<T>;
  service.Store(item);
  service.CleanUp(item, extra...);
  service.Clear();
};

template <class Service, class T>
concept ICache = requires(Service& service, T value) {
  service.Save(value);
  { service.Load() } -> std::convertible_to<T>;
  service.Clear();
};

/// A service that its owner starts, drives and ends.
class ORVALIS_API ILifeCycle {
 public:
  virtual ~ILifeCycle() = default;

  virtual void Start() = 0;
  virtual void Update() = 0;
  virtual void Destroy() = 0;
};

}  // namespace Orvalis::Common

namespace Orvalis::Services::Core::Libs {
using Common::Init;
using Common::InitEx;
using Common::Inject;
using Common::TaskInit;
}  // namespace Orvalis::Services::Core::Libs
