#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "orvalis/base/bytes.h"
#include "orvalis/common/hub/replaceable.h"
#include "orvalis/common/hub/singleton.h"

namespace Orvalis::Utils {

/// A compression format. It is called from any thread.
class IZip {
 public:
  virtual ~IZip() = default;

  virtual Bytes Compress(ByteView data) = 0;
  virtual Bytes Decompress(ByteView data) = 0;
};

/// Throws `io::CompressionError` for data that is damaged, cut short or expands beyond `io::kDefaultDecompressLimit`.
class Gzip final : public IZip {
 public:
  Bytes Compress(ByteView data) override;
  Bytes Decompress(ByteView data) override;
};

/// Compresses through its agent, at first a `Gzip`. Without one it logs an error and gives none. Safe from any thread.
class ZipHelper final : public Common::Singleton<ZipHelper> {
 public:
  void Inject(std::shared_ptr<IZip> agent) { agent_.Set(std::move(agent)); }

  std::optional<Bytes> Compress(ByteView data) const;
  std::optional<Bytes> Decompress(ByteView data) const;

  /// Throws `ArgumentOutOfRangeError` unless the `count` bytes from `index` lie within `data`.
  std::optional<Bytes> Decompress(ByteView data, std::size_t index, std::size_t count) const;

 private:
  std::shared_ptr<IZip> Agent() const;

  Common::Replaceable<IZip> agent_{std::make_shared<Gzip>()};
};

}  // namespace Orvalis::Utils
