#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "orvalis/base/api.h"
#include "orvalis/common/hub/singleton.h"
#include "orvalis/net/construct.h"
#include "orvalis/net/log.h"
#include "orvalis/net/rpc/packet/net_data.h"

namespace Orvalis::Net::NetData {

/// Makes packets of an injected kind, at first `NetPack`. Safe from any thread.
class ORVALIS_API NetPackFactory final : public Common::Singleton<NetPackFactory> {
 public:
  /// A kind that is no `INetPack` is refused with an error in the log.
  template <class Kind>
  void Inject() {
    if constexpr (std::derived_from<Kind, INetPack>) {
      kind_ = &kConstructors<Kind>;
    } else {
      LogError("NetPackFactory get no concrete INetPack");
    }
  }

  /// Each takes what a constructor of `NetPack` takes. Throws `ArgumentError` if the kind has no such constructor.
  std::unique_ptr<INetPack> Create() const { return kind_.load()->Empty(); }
  std::unique_ptr<INetPack> Create(std::uint16_t size) const { return kind_.load()->Sized(size); }
  std::unique_ptr<INetPack> Create(Bytes packet) const { return kind_.load()->Adopting(std::move(packet)); }
  std::unique_ptr<INetPack> Create(ByteView bytes, std::size_t index, std::size_t length) const {
    return kind_.load()->Copying(bytes, index, length);
  }

 private:
  template <class... Args>
  using Constructor = std::unique_ptr<INetPack> (*)(Args...);

  struct Constructors {
    Constructor<> Empty;
    Constructor<std::uint16_t> Sized;
    Constructor<Bytes> Adopting;
    Constructor<ByteView, std::size_t, std::size_t> Copying;
  };

  template <class Kind>
  static constexpr Constructors kConstructors{Construct<INetPack, Kind>, Construct<INetPack, Kind>,
                                              Construct<INetPack, Kind>, Construct<INetPack, Kind>};

  std::atomic<const Constructors*> kind_ = &kConstructors<NetPack>;
};

}  // namespace Orvalis::Net::NetData
