#include "sandbox/rpc/address_service.h"

#include <map>
#include <mutex>
#include <utility>

namespace Orvalis::sandbox {

struct AddressService::Listing {
  std::mutex Mutex;
  std::map<std::string, std::string> ByQuery;
};

AddressService::AddressService() { Route(); }
AddressService::AddressService(const Identity& certificate) : Server(certificate) { Route(); }

void AddressService::Route() {
  listing_ = std::make_shared<Listing>();
  On(kPath, [listing = listing_](const Request& request) {
    const std::scoped_lock lock(listing->Mutex);
    const auto entry = listing->ByQuery.find(request.Target.substr(request.Target.find('?') + 1));
    return entry == listing->ByQuery.end() ? Reply{404} : Reply::Text(entry->second);
  });
}

void AddressService::List(const std::string& game, std::string address, const std::string& role) {
  const std::scoped_lock lock(listing_->Mutex);
  listing_->ByQuery["game=" + game + (role.empty() ? "" : "&svr=" + role)] = std::move(address);
}

}  // namespace Orvalis::sandbox
