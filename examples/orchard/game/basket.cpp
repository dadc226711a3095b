/*
 * Counts fruit by kind and adds up what it sells for, as messenger broadcasts arrive between
 * OnWake and OnDestroy. Tally words both on request, while the label follows the coins.
 */
#include "basket.h"

#include <fmt/format.h>

#include "orvalis/framework/messenger.h"

namespace orchard {
namespace {

using brinnet::MessageDef;
using Landed = brinnet::Messenger<std::string>;

// Any kind not named here, a plum for instance, sells for 1.
int PriceOf(const std::string& fruit) { return fruit == "golden apple" ? 10 : fruit == "pear" ? 2 : 1; }

}  // namespace

void Basket::OnWake() {
  Landed::AddListener(MessageDef::MSG_LootView_Pick, {Orvalis::Handle<Basket>(this), &Basket::Take});
}

void Basket::OnDestroy() {
  Landed::RemoveListener(MessageDef::MSG_LootView_Pick, {Orvalis::Handle<Basket>(this), &Basket::Take});
}

void Basket::Take(const std::string& fruit) {
  ++fruit_[fruit];
  coins_ += PriceOf(fruit);
  if (label_) label_->SetText(fmt::format("{} coins", coins_));
}

std::string Basket::Tally() const {
  std::string tally;
  for (auto kind = fruit_.begin(); kind != fruit_.end(); ++kind) {
    // The first kind gets no joint, even when it is also the last: "2 pears", but "1 apple, 2
    // pears and 3 plums".
    const char* joint = tally.empty() ? "" : std::next(kind) == fruit_.end() ? " and " : ", ";
    const char* plural = kind->second == 1 ? "" : "s";
    tally += fmt::format("{}{} {}{}", joint, kind->second, kind->first, plural);
  }
  return fmt::format("{}: {} coins", tally.empty() ? "nothing" : tally, coins_);
}

}  // namespace orchard
