#pragma once

#include <string>
#include <utility>

#include "orvalis/base/text/ascii.h"

namespace CoreKit::Config {

/// A channel's name, which keeps its spelling and compares without regard to case.
class SdkChannel {
 public:
  explicit SdkChannel(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }

  bool operator==(const SdkChannel& other) const { return Orvalis::text::EqualsIgnoreCase(name_, other.name_); }

 private:
  std::string name_;
};

}  // namespace CoreKit::Config
