#include "orvalis/platform/assets/loading/operations.h"

namespace Orvalis::assets::internal {
namespace {

class CompletedOperation final : public OperationCore {
 public:
  CompletedOperation(std::any result, std::string errorText)
      : OperationCore(result.type(), "completed"), given_(std::move(result)), error_(std::move(errorText)) {}

 private:
  void Execute() override { error_.empty() ? Succeed(std::move(given_)) : Fail(std::move(error_)); }

  std::any given_;
  std::string error_;
};

}  // namespace

class ChainedOperation final : public OperationCore {
 public:
  ChainedOperation(const std::type_info& resultType, AnyLoadHandle dependency, std::function<AnyLoadHandle()> next)
      : OperationCore(resultType, "chain"), awaited_(std::move(dependency)), next_(std::move(next)) {}

 private:
  void Execute() override { Await(awaited_, &ChainedOperation::Continue); }

  void Await(AnyLoadHandle handle, void (ChainedOperation::*step)()) {
    awaited_ = handle;
    handle.OnCompleted([this, self = shared_from_this(), step](const AnyLoadHandle&) {
      if (!IsDone()) Attempt([&] { (this->*step)(); });
    });
  }

  void Continue() { Await(std::exchange(next_, {})(), &ChainedOperation::Adopt); }

  void Adopt() {
    const AnyLoadHandle inner = std::exchange(awaited_, {});
    if (inner.Status() == LoadStatus::Failed) return Fail(inner.ErrorText());
    if (!inner.IsValid()) return Fail("The handle that the chain led to has been released.");
    Succeed(*inner.StoredResult());
  }

  bool Hurry() override {
    const AnyLoadHandle awaited = awaited_;
    awaited.Wait();
    return IsDone() || awaited_ != awaited;
  }

  AnyLoadHandle awaited_;  // The dependency, and then what `next_` returned.
  std::function<AnyLoadHandle()> next_;
};

AnyLoadHandle StartCompleted(std::any result, std::string errorText) {
  return std::make_shared<CompletedOperation>(std::move(result), std::move(errorText))->Start();
}

AnyLoadHandle StartChain(const std::type_info& resultType, AnyLoadHandle dependency,
                         std::function<AnyLoadHandle()> next) {
  return std::make_shared<ChainedOperation>(resultType, std::move(dependency), std::move(next))->Start();
}

}  // namespace Orvalis::assets::internal
