#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <typeinfo>

#include "orvalis/base/api.h"
#include "orvalis/base/text/enum.h"

namespace Orvalis::assets {

class AnyLoadHandle;
class Asset;

ORVALIS_ENUM(LoadStatus, std::int32_t, None = 0, Succeeded = 1, Failed = 2);

namespace internal {

/// What the copies of a load handle share. It keeps itself alive from its start until it is done.
class ORVALIS_API OperationCore : public std::enable_shared_from_this<OperationCore> {
 public:
  OperationCore(const OperationCore&) = delete;
  OperationCore& operator=(const OperationCore&) = delete;
  virtual ~OperationCore() = default;

  /// Throws `InvalidOperationError` the second time.
  AnyLoadHandle Start();

 protected:
  /// `name` is for messages.
  OperationCore(const std::type_info& resultType, std::string name) : resultType_(resultType), name_(std::move(name)) {}

  /// Begins the work, inside the start. What it throws fails the operation.
  virtual void Execute() = 0;

  /// The last reference has been released, perhaps before the work was done.
  virtual void OnRelease() {}

  bool IsDone() const { return status_ != LoadStatus::None; }

  /// The first outcome counts, and its handlers run inside the call.
  void Succeed(std::any result, std::shared_ptr<const Asset> asset = {});
  void Fail(std::string errorText);

  /// Runs a step of the work; what it throws fails the operation.
  void Attempt(const std::function<void()>& step);

  /// For a blocking wait: brings the end nearer without frames, or gives false. Not knowing what it waits for, an
  /// operation by default finishes one of the loads that are under way.
  virtual bool Hurry();

  /// Makes this one of those loads. It is hurried that way at most once.
  void OfferToHurry();

 private:
  friend AnyLoadHandle;
  struct Registry;

  void Conclude(LoadStatus status, std::string errorText);
  void Subscribe(std::function<void()> handler);
  void RunHandlers();
  void Wait();
  void Release();

  const std::type_info& resultType_;
  std::string name_;
  std::uint64_t id_ = 0;
  int references_ = 1;
  LoadStatus status_ = LoadStatus::None;
  std::string errorText_;
  std::any result_;
  std::shared_ptr<const Asset> asset_;
  std::list<std::function<void()>> handlers_;
  bool raising_ = false;
};

}  // namespace internal
}  // namespace Orvalis::assets
