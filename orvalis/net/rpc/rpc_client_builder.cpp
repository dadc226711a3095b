/*
 * Turns collected settings into a pending HTTP transport. `MakeTransport` takes the override
 * address if there is one, otherwise awaits the resolved one, and `TransportTo` builds the
 * transport with its headers, proxy and certificates. The coroutines take the builder by value, so
 * changing or destroying the original does not disturb them. A missing or blank address gives a
 * null transport, and calls then fail for want of a server.
 */
#include "orvalis/net/rpc/rpc_client_builder.h"

#include <cstdint>

#include "orvalis/base/crypto/base64.h"
#include "orvalis/base/io/compression.h"
#include "orvalis/base/text/encoding.h"
#include "orvalis/base/text/number.h"
#include "orvalis/base/text/strings.h"
#include "orvalis/base/text/unicode.h"
#include "orvalis/net/rpc/internal/http_transport.h"
#include "orvalis/platform/build_settings.h"

namespace Orvalis::RPC {
namespace {

constexpr int kHttpsPortOffset = 10000;

// `host:8080` gives `host:18080`; an address without a readable port gives none.
std::optional<std::string> HttpsAddressFor(std::string_view plainAddress) {
  const std::vector<std::string> parts = text::Split(plainAddress, ':');
  const auto port = parts.size() >= 2 ? text::ParseNumber<std::uint16_t>(parts[1]) : std::nullopt;
  if (!port) return std::nullopt;
  return parts[0] + ":" + std::to_string(static_cast<std::uint16_t>(*port + kHttpsPortOffset));
}

}  // namespace

const std::string& RPCClient::Builder::DefaultResolveURL() { return BuildSettings::Current().RpcResolveUrl; }

RPCClient::Builder& RPCClient::Builder::AddHeader(std::string name, std::string value) {
  // When a name comes twice, the first value stays.
  if (headers_.contains(name)) throw ArgumentError("The header '" + name + "' has been added already.");
  headers_.emplace(std::move(name), std::move(value));
  return *this;
}

RPCClient::Builder& RPCClient::Builder::WithClientCertificates(std::string_view base64, const std::string& password) {
  // The layers come off in turn: Base64, compression, then PKCS #12 under the password. Just the
  // first entry is kept, so several certificates take several calls.
  clientCertificates_.push_back(crypto::ReadPkcs12(io::Decompress(crypto::DecodeBase64(base64)), password).front());
  return *this;
}

bool RPCClient::Builder::IsValidIPv4Endpoint(std::string_view text) {
  const std::vector<std::string> parts = text::Split(text, ':');
  // The port is optional but must fit 16 bits: 443 passes, 70000 does not. A text with two or more
  // colons, such as a full IPv6 address, drops out by its number of parts.
  if (parts.size() > 2 || (parts.size() == 2 && !text::ParseNumber<std::uint16_t>(parts[1]))) return false;
  const auto address = http::IpAddress::TryParse(parts[0]);
  return address && address->IsV4();
}

Task<std::optional<std::string>> RPCClient::Builder::LookUp(Builder settings) {
  try {
    const std::string url = settings.ResolveUrl() + "/addr?game=" + settings.game_;
    http::Response reply = co_await http::Client().Get(url).Anywhere();
    if (!reply.IsSuccess()) co_return std::nullopt;
    const std::string address(text::Trim(text::DecodeText(co_await reply.ReadAll().Anywhere())));
    // Only a looked-up address gets its port shifted for HTTPS; an override keeps the port it came
    // with.
    co_return settings.IsHttps() ? HttpsAddressFor(address) : address;
  } catch (const Error&) {
    co_return std::nullopt;
  }
}

RPCClient::PendingTransport RPCClient::Builder::MakeTransport(Builder settings) {
  std::optional<std::string> address = settings.serverOverride_;
  if (!address) address = co_await settings.ResolveServerAddress().Anywhere();
  if (!address || text::IsBlank(*address)) co_return nullptr;
  co_return settings.TransportTo(*address);
}

std::shared_ptr<HttpRPCTransport> RPCClient::Builder::TransportTo(const std::string& address) const {
  const std::string url = (IsHttps() ? "https://" : "http://") + address + "/";
  const auto transport = std::make_shared<HttpRPCTransport>(url, proxy_, useSafeDns_, policy_);
  transport->SetCustomHeaders(headers_);
  // Plain HTTP leaves the client certificates out, even if some were added.
  if (IsHttps()) {
    transport->SetClientCertificates(clientCertificates_);
    // No certificate bears a bare address: such a server goes by the name of the address service.
    if (IsValidIPv4Endpoint(address)) transport->SetOverrideHost(http::Uri::Parse(ResolveUrl()).Host());
  }
  return transport;
}

}  // namespace Orvalis::RPC
