/*
 * Forwards compression to a replaceable agent and turns a missing agent into an empty optional.
 * The range overload checks its bounds and then goes through the plain `Decompress`.
 */
#include "orvalis/common/ciphers/zip_helper.h"

#include "orvalis/base/io/compression.h"
#include "orvalis/common/hub/contracts.h"
#include "orvalis/common/log/log_helper.h"

namespace Orvalis::Utils {

static_assert(Common::Inject<ZipHelper, IZip>);

Bytes Gzip::Compress(ByteView data) { return io::Compress(data); }

Bytes Gzip::Decompress(ByteView data) { return io::Decompress(data); }

std::shared_ptr<IZip> ZipHelper::Agent() const {
  // The caller's shared pointer keeps this agent alive through its call, even if `Inject` replaces
  // it meanwhile.
  auto agent = agent_.Get();
  if (!agent) Log::LogHelper::Instance().LogError("Compress fail, zip is null");
  return agent;
}

std::optional<Bytes> ZipHelper::Compress(ByteView data) const {
  if (const auto agent = Agent()) return agent->Compress(data);
  return std::nullopt;
}

std::optional<Bytes> ZipHelper::Decompress(ByteView data) const {
  if (const auto agent = Agent()) return agent->Decompress(data);
  return std::nullopt;
}

std::optional<Bytes> ZipHelper::Decompress(ByteView data, std::size_t index, std::size_t count) const {
  // Subtracting avoids a sum that could wrap. With 10 bytes, index 4 and count 7 throw, since 7 >
  // 6; index 10 with count 0 passes.
  if (index > data.size() || count > data.size() - index) {
    throw ArgumentOutOfRangeError("The compressed bytes lie outside the data.");
  }
  return Decompress(data.subspan(index, count));
}

}  // namespace Orvalis::Utils
