#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "orvalis/base/api.h"

namespace Orvalis {

/// A piece of work that can only be moved, so it may own what it uses. Dropping it releases all of that.
class ORVALIS_API Job {
 public:
  Job() = default;

  template <class F>
    requires(!std::same_as<F, Job> && std::invocable<F&>)
  Job(F function) : work_(std::make_unique<WorkOf<F>>(std::move(function))) {}

  explicit operator bool() const { return work_ != nullptr; }
  void operator()() { work_->Run(); }

 private:
  struct Work {
    virtual ~Work() = default;
    virtual void Run() = 0;
  };

  template <class F>
  struct WorkOf final : Work {
    explicit WorkOf(F&& source) : function(std::move(source)) {}
    void Run() override { function(); }
    F function;
  };

  std::unique_ptr<Work> work_;
};

}  // namespace Orvalis
