#pragma once

#include <string>

#include "orvalis/base/api.h"
#include "orvalis/net/base/address/ip_manager.h"

namespace Orvalis::Utils {

/// Asks a login server where another server is.
class ORVALIS_API CommonSvrIPModule : public IPModule {
 public:
  /// `extra` is a role and the login server: "gateway 10.0.0.1:7030". Gives "ip:port", ":0" if the server knows none,
  /// or the empty text if no packet came back. Fails as the call does, or with `ArgumentError` for another `extra`.
  Task<std::string> GetIPData(std::string extra) override;
  /// Gives only a new address: the one in use counts as none, so do not store the result unless it `IsFound`.
  Task<IPPort> GetIP_Port(std::string ipdata, std::string orginIP_Port, bool ping, std::string extra) override;
  void Reflesh() override;
};

}  // namespace Orvalis::Utils
