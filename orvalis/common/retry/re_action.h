#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "orvalis/base/api.h"

namespace Orvalis::Utils {

/// An action that may have to run again, known by its tag.
class ORVALIS_API IReAction {
 public:
  virtual ~IReAction() = default;

  virtual const std::string& Tag() const = 0;
  virtual void SetTag(std::string tag) = 0;

  /// For the caller's own use; nothing here consults it.
  virtual std::int32_t MaxCount() const = 0;
  virtual void SetMaxCount(std::int32_t maxCount) = 0;

  /// How many more runs are allowed after the first.
  virtual std::int32_t Count() const = 0;
  virtual void SetCount(std::int32_t count) = 0;

  virtual void Invoke() = 0;
};

/// Decides what follows the action of its tag.
class ORVALIS_API IReCallback {
 public:
  virtual ~IReCallback() = default;

  virtual const std::string& Tag() const = 0;
  virtual void SetTag(std::string tag) = 0;

  /// The action to run next, or null to end there.
  virtual std::shared_ptr<IReAction> Callback(std::shared_ptr<IReAction> beforeAction) = 0;
};

/// A function as an `IReAction`.
class ORVALIS_API NetReAction final : public IReAction {
 public:
  static std::shared_ptr<NetReAction> Create(std::string tag, std::int32_t maxCount, std::int32_t count,
                                             std::function<void()> func);

  /// Creates one and adds it to the `RedundancyManager`, which runs it.
  static void RunAction(std::string tag, std::int32_t maxCount, std::int32_t count, std::function<void()> func);

  const std::string& Tag() const override { return tag_; }
  void SetTag(std::string tag) override { tag_ = std::move(tag); }
  std::int32_t MaxCount() const override { return maxCount_; }
  void SetMaxCount(std::int32_t maxCount) override { maxCount_ = maxCount; }
  std::int32_t Count() const override { return count_; }
  void SetCount(std::int32_t count) override { count_ = count; }
  void Invoke() override { func_(); }

 private:
  NetReAction(std::string tag, std::int32_t maxCount, std::int32_t count, std::function<void()> func)
      : tag_(std::move(tag)), maxCount_(maxCount), count_(count), func_(std::move(func)) {}

  std::string tag_;
  std::int32_t maxCount_;
  std::int32_t count_;
  std::function<void()> func_;
};

/// Has the action run again while its count lasts.
class ORVALIS_API NetReCallback : public IReCallback {
 public:
  explicit NetReCallback(std::string tag = {}) : tag_(std::move(tag)) {}

  const std::string& Tag() const override { return tag_; }
  void SetTag(std::string tag) override { tag_ = std::move(tag); }
  std::shared_ptr<IReAction> Callback(std::shared_ptr<IReAction> beforeAction) override;

 private:
  std::string tag_;
};

}  // namespace Orvalis::Utils
