#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"
#include "orvalis/net/base/error_callback.h"
#include "orvalis/net/base/ip_port.h"

namespace Orvalis::Utils {

/// One way to learn a server's address. It is called from any thread, by several look-ups at once.
class ORVALIS_API IPModule {
 public:
  virtual ~IPModule() = default;

  /// Fetches the raw data.
  virtual Task<std::string> GetIPData(std::string extra) = 0;
  /// Picks an address from it. `orginIP_Port` is the "ip:port" in use now, or empty.
  virtual Task<IPPort> GetIP_Port(std::string ipdata, std::string orginIP_Port, bool ping, std::string extra) = 0;
  /// Called before each fetch.
  virtual void Reflesh() = 0;
};

/// Keeps one module of each kind, with the data of its last successful fetch. Safe from any thread.
class ORVALIS_API IPManager {
 public:
  /// Fetches if `foceNet` is set or the kind is new, and else works on the kept data, whatever `extra` that was fetched
  /// for. A module's failure is logged and goes to `exp`, on any thread; the task then gives no address.
  template <std::derived_from<IPModule> Module>
  static Task<IPPort> GetIP_Port(std::string orginIP_Port, bool ping, bool foceNet, std::string extra,
                                 Net::ErrorCallback exp = {}) {
    const Kind kind{typeid(Module), []() -> std::shared_ptr<IPModule> { return std::make_shared<Module>(); }};
    return LookUp(kind, std::move(orginIP_Port), ping, foceNet, std::move(extra), std::move(exp));
  }

 private:
  struct Kind {
    std::type_index Type;
    std::shared_ptr<IPModule> (*Create)();
  };

  static Task<IPPort> LookUp(Kind kind, std::string inUse, bool ping, bool mustFetch, std::string extra,
                             Net::ErrorCallback exp);
};

}  // namespace Orvalis::Utils
