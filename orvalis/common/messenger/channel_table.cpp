#include "orvalis/common/messenger/channel_table.h"

#include "orvalis/base/text/format.h"
#include "orvalis/base/type_name.h"

namespace Orvalis::Common {

ChannelTable::Chain& ChannelTable::ChainToAddTo(std::uint32_t key, const std::type_info& signature,
                                                std::unique_ptr<Chain> (*make)()) {
  if (const Chain* open = FindOpen(key); open && *open->Signature != signature) {
    throw ListenerException(
        text::Format("Attempting to add listener with inconsistent signature for event type {0}. Current listeners "
                     "have type {1} and listener being added has type {2}",
                     key, TypeName(*open->Signature), TypeName(signature)));
  }
  std::atomic<Chain*>& bucket = buckets_[key % kBucketCount];
  for (Chain* chain = bucket; chain; chain = chain->Next) {
    if (chain->Key == key && *chain->Signature == signature) return *chain;
  }
  Chain& chain = *chains_.emplace_back(make());
  chain.Key = key;
  chain.Signature = &signature;
  chain.Next = bucket;
  bucket = &chain;
  return chain;
}

ChannelTable::Chain& ChannelTable::ChainToRemoveFrom(std::uint32_t key, const std::type_info& signature) {
  Chain* open = FindOpen(key);
  if (!open) {
    throw ListenerException(text::Format(
        "Attempting to remove listener for type \"{0}\" but Messenger doesn't know about this event type.", key));
  }
  if (*open->Signature != signature) {
    throw ListenerException(
        text::Format("Attempting to remove listener with inconsistent signature for event type {0}. Current listeners "
                     "have type {1} and listener being removed has type {2}",
                     key, TypeName(*open->Signature), TypeName(signature)));
  }
  return *open;
}

void ChannelTable::RefuseBroadcast(std::uint32_t key) {
  throw BroadcastException(
      text::Format("Broadcasting message \"{0}\" but listeners have a different signature than the broadcaster.", key));
}

}  // namespace Orvalis::Common
