#include "sandbox/backend/services/gift_codes.h"

#include <utility>

#include "sandbox/backend/call.h"

namespace Orvalis::sandbox {

namespace {

constexpr int kDuplicateExchange = 20000;
constexpr int kUnderStock = 20003;
constexpr int kCodeInvalid = 20006;

}  // namespace

GiftCodeService::GiftCodeService(Site& site) : site_(site) {
  site.On("POST", "/v1/GiftCode/Exchange", Access::SignedIn, [this](const Call& call) { return Exchange(call); });
  for (const char* method : {"GET", "POST"}) {
    site.On(method, "/v1/Schedule/RefreshStockInfo", Access::Anyone, [this](const Call&) { return RefreshStock(); });
  }
}

std::string GiftCodeService::Add(const std::string& code, std::string content, int stock) {
  const auto lock = site_.Lock();
  return (gifts_[code] = {site_.NewId(), std::move(content), stock, stock}).Id;
}

Reply GiftCodeService::Exchange(const Call& call) {
  const auto found = gifts_.find(call.Text("code"));
  if (found == gifts_.end()) throw Refusal{kCodeInvalid, "no such code"};
  Gift& gift = found->second;
  if (gift.Takers.contains(call.Uid)) throw Refusal{kDuplicateExchange, "already redeemed"};
  if (gift.Left == 0) throw Refusal{kUnderStock, "out of stock"};
  --gift.Left;
  gift.Takers.insert(call.Uid);
  return Ok(boost::json::object{{"id", gift.Id}, {"content", gift.Content}});
}

Reply GiftCodeService::RefreshStock() {
  for (auto& [code, gift] : gifts_) gift.Left = gift.Stock;
  return Reply{200};
}

}  // namespace Orvalis::sandbox
