#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sandbox/native/native_side.h"

namespace Orvalis::sandbox {

/// The HTTP-DNS wrapper on the native side. It answers from a table of hosts, remembers its settings, and caches what
/// it has been asked or told to preload. Safe from any thread; the native side keeps it working after this has ended.
class HttpDns {
 public:
  static constexpr const char* kClassName = "com.orvalis.sdk.wrapper.AlipdnsWrapper";

  /// Also makes the device report `apiLevel`. Below 26 the library uses neither HTTP-DNS nor a certificate policy.
  explicit HttpDns(NativeSide& side, std::int32_t apiLevel = 26);

  /// Replaces the host's addresses, of either family. They are handed out as they are.
  void List(const std::string& host, std::vector<std::string> addresses);

  /// Has the record of calls, and takes scripts that make a method stall or fail.
  NativeObject& Wrapper() const { return wrapper_; }

 private:
  class Table;

  void DefineSettings();
  void DefineLookUps();

  NativeObject& wrapper_;
  std::shared_ptr<Table> table_;
};

}  // namespace Orvalis::sandbox
