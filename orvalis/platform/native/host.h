#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/platform/native/object.h"

namespace Orvalis::native {

/// All that a host supplies of its native layer. Methods are called on the main thread and on attached ones, also at
/// once, and fail with `Failure`. Objects among the arguments are only lent; each one in a result is a new reference,
/// made with `Adopt`.
class ORVALIS_API Host : public std::enable_shared_from_this<Host> {
 public:
  /// Answers for a proxy. It never throws, and may be called on any attached thread until the runtime begins to end.
  using ProxyHandler = std::function<Value(std::string_view method, std::span<const Value> args)>;

  virtual ~Host() = default;

  /// Both are empty when there is none.
  virtual Object CurrentActivity() = 0;
  virtual Object FindClass(std::string_view name) = 0;

  virtual Object ClassOf(Ref object) = 0;
  virtual Object Construct(Ref nativeClass, std::span<const Value> args) = 0;
  virtual Object MakeProxy(std::string_view interfaceName, ProxyHandler handler) = 0;

  /// Where `target` is a class, these mean its static members. A method without a result gives null.
  virtual Value Call(Ref target, std::string_view method, std::span<const Value> args) = 0;
  virtual Value GetField(Ref target, std::string_view field) = 0;
  virtual void SetField(Ref target, std::string_view field, const Value& value) = 0;

  /// Called once for each reference.
  virtual void Release(Ref ref) noexcept = 0;

  /// Called on any thread. False if it needs no attaching: the main thread, a native one, or one that is attached.
  virtual bool AttachThread() = 0;
  virtual void DetachThread() noexcept = 0;

 protected:
  Object Adopt(Ref ref) { return {weak_from_this(), ref}; }
};

/// Gives the runtime its native layer, right after the device. A second call throws `InvalidOperationError`. A host
/// that has none, such as a desktop game, installs none: it then has no activity and no classes, each call on a native
/// object throws `Failure`, and the services start without a channel SDK.
ORVALIS_API void Install(std::shared_ptr<Host> host);

/// Null for a host without a native layer.
ORVALIS_API Host* TryHost();

/// The activity's files folder, which the native layer names; on a host without one, the device's persistent data
/// folder, as documented, which the first ask of a runtime reports once, as information. Throws `Failure` when the
/// native layer names none.
ORVALIS_API std::filesystem::path FilesFolder();

/// How the native side reaches the scene, from any thread: in the next frame, and in the order of sending, the method
/// is run on the object at `path`, as by `Engine::Send`. A message that nothing receives is reported without its text.
ORVALIS_API void DeliverMessage(std::string path, std::string method, std::string text = {});

}  // namespace Orvalis::native
