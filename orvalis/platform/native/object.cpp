#include "orvalis/platform/native/object.h"

#include <fmt/core.h>

#include <algorithm>

#include "orvalis/platform/device/console.h"
#include "orvalis/platform/native/attach.h"
#include "orvalis/platform/native/host.h"

namespace Orvalis::native {
namespace {

Value Answer(const std::vector<Method>& methods, std::string_view name, std::span<const Value> args) {
  const auto method = std::ranges::find_if(methods, [&](const Method& m) { return m.Matches(name, args.size()); });
  if (method == methods.end()) {
    throw Failure(fmt::format("The proxy has no method {} with {} arguments.", name, args.size()));
  }
  return (*method)(args);
}

}  // namespace

struct Object::Reference {
  ~Reference() {
    // A host that has ended releases nothing more. The sandbox's side has freed its objects with it; a Java VM keeps
    // an object that is still referenced here until the VM itself ends, so a game lets go of its objects before the
    // runtime ends.
    if (const auto host = Owner.lock()) {
      const AttachScope attached(host.get());
      host->Release(Raw);
    }
  }

  std::weak_ptr<Host> Owner;
  Ref Raw;
};

Object::Object(std::weak_ptr<Host> host, Ref ref) {
  if (ref != Ref::Null) reference_.reset(new Reference{std::move(host), ref});
}

Ref Object::Raw() const { return reference_ ? reference_->Raw : Ref::Null; }

std::shared_ptr<Host> Object::HostFor(std::string_view use) const {
  auto host = reference_ ? reference_->Owner.lock() : nullptr;
  if (host) return host;
  if (!TryHost()) throw Failure(fmt::format("This host has no native layer, which {} needs.", use));
  throw Failure(fmt::format("There is no native object or class for {}.", use));
}

Class Object::GetClass() const { return Class(HostFor("a class look-up")->ClassOf(Raw())); }

Value Object::Invoke(std::string_view method, std::span<const Value> args) const {
  return HostFor(method)->Call(Raw(), method, args);
}

Value Object::Read(std::string_view field) const { return HostFor(field)->GetField(Raw(), field); }
void Object::Set(std::string_view field, const Value& value) const { HostFor(field)->SetField(Raw(), field, value); }

Class Class::Find(std::string_view name) {
  Host* host = TryHost();
  return host ? Class(host->FindClass(name)) : Class();
}

Class Class::Require(std::string_view name) {
  Class found = Find(name);
  if (!found) throw Failure(fmt::format("There is no native class {}.", name));
  return found;
}

Object Class::Construct(std::span<const Value> args) const {
  return handle_.HostFor("a construction")->Construct(Raw(), args);
}

Object CurrentActivity() {
  Host* host = TryHost();
  return host ? host->CurrentActivity() : Object();
}

Object MakeProxy(std::string_view interfaceName, std::vector<Method> methods) {
  Host* host = TryHost();
  if (!host) throw Failure(fmt::format("There is no native interface {}.", interfaceName));
  return host->MakeProxy(interfaceName,
                         [methods = std::move(methods)](std::string_view name, std::span<const Value> args) -> Value {
                           try {
                             return Answer(methods, name, args);
                           } catch (...) {
                             console::Exception(std::current_exception());
                             return {};
                           }
                         });
}

}  // namespace Orvalis::native
