/*
 * Wraps functions as repeatable actions, queues them with the redundancy manager, and decides by a
 * countdown whether an action runs again.
 */
#include "orvalis/common/retry/re_action.h"

#include "orvalis/common/log/log_helper.h"
#include "orvalis/common/retry/redundancy_manager.h"

namespace Orvalis::Utils {

std::shared_ptr<NetReAction> NetReAction::Create(std::string tag, std::int32_t maxCount, std::int32_t count,
                                                 std::function<void()> func) {
  // The constructor is private, so `std::make_shared` could not call it.
  return std::shared_ptr<NetReAction>(new NetReAction(std::move(tag), maxCount, count, std::move(func)));
}

void NetReAction::RunAction(std::string tag, std::int32_t maxCount, std::int32_t count, std::function<void()> func) {
  RedundancyManager::Instance().AddAction(Create(std::move(tag), maxCount, count, std::move(func)));
}

std::shared_ptr<IReAction> NetReCallback::Callback(std::shared_ptr<IReAction> beforeAction) {
  if (!beforeAction) {
    Log::LogHelper::Instance().LogError("NetReCallback " + Tag() + " get null beforeAction");
    return nullptr;
  }
  // A count of 2 gives two repeats: the same object comes back with 1, then 0, then null follows.
  if (beforeAction->Count() <= 0) return nullptr;
  beforeAction->SetCount(beforeAction->Count() - 1);
  return beforeAction;
}

}  // namespace Orvalis::Utils
