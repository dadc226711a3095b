#include "sandbox/native/native_object.h"

#include <fmt/core.h>

#include <algorithm>
#include <memory>

#include "orvalis/base/text/strings.h"

namespace Orvalis::sandbox {
namespace {

std::string ShowAll(const std::vector<NativeValue>& values) {
  std::vector<std::string> shown;
  shown.reserve(values.size());
  for (const NativeValue& value : values) shown.push_back(Show(value));
  return text::Join(shown, ", ");
}

}  // namespace

std::string Show(const NativeValue& value) {
  switch (value.GetKind()) {
    case native::Kind::Bool:
      return value.As<bool>() ? "true" : "false";
    case native::Kind::Int32:
      return std::to_string(value.As<std::int32_t>());
    case native::Kind::Text:
      return fmt::format("\"{}\"", value.As<std::string>());
    case native::Kind::Handle:
      return fmt::format("<{}>", value.As<NativeObject*>()->ClassName());
    case native::Kind::Array:
      return fmt::format("[{}]", ShowAll(value.As<NativeValue::Array>()));
    case native::Kind::Null:
      break;
  }
  return "null";
}

std::string NativeCall::ToString() const { return fmt::format("{}({})", Method, ShowAll(Args)); }

NativeObject::NativeObject(std::string className, NativeObject* nativeClass, Body otherwise)
    : className_(std::move(className)), class_(nativeClass), otherwise_(std::move(otherwise)) {}

NativeObject& NativeObject::Add(Script script) {
  const std::scoped_lock lock(mutex_);
  scripts_.push_back(std::move(script));
  return *this;
}

NativeObject& NativeObject::Define(const native::BasicMethod<NativeObject*>& method) {
  // Shared, so that a function with state keeps it from call to call.
  const auto shared = std::make_shared<const native::BasicMethod<NativeObject*>>(method);
  return Add({[shared](std::string_view name, std::size_t count) { return shared->Matches(name, count); },
              [shared](std::string_view, std::span<const NativeValue> args) { return (*shared)(args); }});
}

NativeObject& NativeObject::DefineByName(std::string method, Body body) {
  return Add(
      {[method = std::move(method)](std::string_view name, std::size_t) { return name == method; }, std::move(body)});
}

NativeObject& NativeObject::Answer(std::string method, NativeValue result) {
  return DefineByName(std::move(method), [result = std::move(result)](auto...) { return result; });
}

NativeObject& NativeObject::Accept(std::initializer_list<std::string_view> methods) {
  for (const std::string_view method : methods) Answer(std::string(method), nullptr);
  return *this;
}

NativeObject& NativeObject::Fail(std::string method, std::string message) {
  return DefineByName(std::move(method),
                      [message = std::move(message)](auto...) -> NativeValue { throw native::Failure(message); });
}

NativeObject::Body NativeObject::Note(std::string_view method, std::span<const NativeValue> args) {
  const std::scoped_lock lock(mutex_);
  calls_.push_back({std::string(method), std::vector<NativeValue>(args.begin(), args.end())});
  const auto script =
      std::find_if(scripts_.rbegin(), scripts_.rend(), [&](const Script& s) { return s.Fits(method, args.size()); });
  return script == scripts_.rend() ? Body() : script->Run;
}

NativeValue NativeObject::Invoke(std::string_view method, std::span<const NativeValue> args) {
  if (const Body script = Note(method, args)) return script(method, args);
  if (otherwise_) return otherwise_(method, args);
  throw native::Failure(fmt::format("{} has no {}method {} with {} arguments.", className_, class_ ? "" : "static ",
                                    method, args.size()));
}

NativeObject& NativeObject::SetField(std::string name, NativeValue value) {
  const std::scoped_lock lock(mutex_);
  fields_.insert_or_assign(std::move(name), std::move(value));
  return *this;
}

NativeValue NativeObject::Field(std::string_view name) const {
  const std::scoped_lock lock(mutex_);
  const auto field = fields_.find(name);
  if (field == fields_.end()) throw native::Failure(fmt::format("{} has no field {}.", className_, name));
  return field->second;
}

std::vector<NativeCall> NativeObject::Calls() const {
  const std::scoped_lock lock(mutex_);
  return calls_;
}

std::vector<std::string> NativeObject::CallLog() const {
  std::vector<std::string> log;
  for (const NativeCall& call : Calls()) log.push_back(call.ToString());
  return log;
}

void NativeObject::ForgetCalls() {
  const std::scoped_lock lock(mutex_);
  calls_.clear();
}

}  // namespace Orvalis::sandbox
