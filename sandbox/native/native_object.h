#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orvalis/platform/native/value.h"

namespace Orvalis::sandbox {

class NativeObject;

/// A value as scripts see it.
using NativeValue = native::BasicValue<NativeObject*>;

/// Shows the kind too: `"text"`, `null`, `true`, `1`, `[1, 2]`, `<the.ClassName>`.
std::string Show(const NativeValue& value);

struct NativeCall {
  std::string Method;
  std::vector<NativeValue> Args;

  /// `toast("hello", true)`
  std::string ToString() const;
};

/// An object or a class of a `NativeSide`, which owns it. A class's methods and fields are its static ones. Safe from
/// any thread. Of several scripts that fit a call the newest counts; it runs on the caller's thread, under no lock.
class NativeObject {
 public:
  /// The method of a class that stands for its constructors. It returns the new object.
  static constexpr const char* kConstructor = "new";

  using Body = std::function<NativeValue(std::string_view method, std::span<const NativeValue> args)>;

  /// A class has no `nativeClass`. `otherwise` answers the calls that no script fits; without it they fail.
  NativeObject(std::string className, NativeObject* nativeClass, Body otherwise = {});

  const std::string& ClassName() const { return className_; }
  NativeObject* Class() const { return class_; }

  /// Answers the calls that have as many arguments as `function`: `Define("isReady", [](std::string id) { ... })`. An
  /// argument of another kind fails the call; a `NativeValue` parameter takes any.
  template <class F>
  NativeObject& Define(std::string method, F function) {
    return Define(native::BasicMethod<NativeObject*>(std::move(method), std::move(function)));
  }

  // These three go by the name alone, whatever the arguments.
  NativeObject& Answer(std::string method, NativeValue result);
  NativeObject& Accept(std::initializer_list<std::string_view> methods);
  NativeObject& Fail(std::string method, std::string message);

  /// Notes the call and runs its script.
  NativeValue Invoke(std::string_view method, std::span<const NativeValue> args);

  /// Makes the field if it is new.
  NativeObject& SetField(std::string name, NativeValue value);
  /// Throws `native::Failure` if there is no such field.
  NativeValue Field(std::string_view name) const;

  /// Every call so far, oldest first, also those that failed; as records, and as their `ToString`.
  std::vector<NativeCall> Calls() const;
  std::vector<std::string> CallLog() const;
  void ForgetCalls();

 private:
  struct Script {
    std::function<bool(std::string_view method, std::size_t argumentCount)> Fits;
    Body Run;
  };

  NativeObject& Define(const native::BasicMethod<NativeObject*>& method);
  NativeObject& DefineByName(std::string method, Body body);
  NativeObject& Add(Script script);
  Body Note(std::string_view method, std::span<const NativeValue> args);

  const std::string className_;
  NativeObject* const class_;
  const Body otherwise_;

  mutable std::mutex mutex_;  // Guards what follows.
  std::vector<Script> scripts_;
  std::map<std::string, NativeValue, std::less<>> fields_;
  std::vector<NativeCall> calls_;
};

}  // namespace Orvalis::sandbox
