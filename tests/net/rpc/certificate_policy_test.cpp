/*
 * Checks which server certificates an RPC client accepts under each policy, and where it may be
 * redirected. The fixture builds a small set of authorities, lists some of them as pins and trusts
 * a different, overlapping set, so that each rule can fail by itself. The strict policy asks for a
 * valid chain and a pin, but only for hosts in the pinned domains; the other policies keep to
 * standard validation. The global check is a separate switch that also covers the address look-up,
 * and on an old device it takes the place of the policies.
 */
#include "orvalis/common/results/api_exception.h"
#include "orvalis/platform/build_settings.h"
#include "tests/net/rpc/rpc_fixture.h"
#include "tests/support/foreign_host.h"

namespace Orvalis::RPC {
namespace {

using Policy = RPCClient::CertificateValidationPolicy;
using sandbox::Authority;
using sandbox::Identity;
using sandbox::Validity;
using test::ForeignHost;

constexpr const char* kHost = "api.orvalis.test";

class Pinning : public RpcFixture {
 protected:
  // The authorities are members, so they exist by the time this body reads their thumbprints.
  Pinning() {
    BuildSettings::Install({.Pins = {
                                .Domains = {"Orvalis.test", "orvalis-qa.test"},
                                .TrustedRootCertHashes = {pinned.Thumbprint(), crossSigned.Thumbprint(),
                                                          belowExpired.Thumbprint(), untrusted.Thumbprint()},
                                .TrustedIntermediateCertCertHashes = {pinnedIntermediate.Thumbprint()},
                                .ExpiredTrustedRootCertX3Hashes = {forgiven.Thumbprint()},
                            }});
    // `untrusted` is left out although it is pinned, so a pin without a trusted root can be
    // tested. `unpinned` is the reverse case.
    http::SetTrustRoots(pinned.Pem() + unpinned.Pem() + forgiven.Pem() + expired.Pem());
  }

  static RPCClient ClientOf(const std::string& host, Policy policy) {
    return RPCClient::Builder()
        .WithServerOverride(host)
        .WithHttpsTransport()
        .WithCertificateValidationPolicy(policy)
        .Build();
  }

  /// Whether a call gets through. One that does not must fail in the handshake, before anything is sent.
  bool Accepts(Policy policy, const Identity& certificate, const std::string& host = kHost) {
    RpcServer server(certificate);
    Host(server, {host, 443});
    const std::exception_ptr failure = FailureOf(ClientOf(host, policy).CallRpc(kPing, {}));
    if (failure) {
      EXPECT_EQ(http::TransportFailureOf(failure), http::TransportFailure::Trust) << Describe(failure);
      EXPECT_THAT(server.Requests(), IsEmpty());
    }
    return !failure;
  }

  const Authority pinned{"Pinned"};
  const Authority unpinned{"Unpinned"};
  const Authority untrusted{"Untrusted"};
  const Authority forgiven{"Forgiven", Validity::Expired};
  const Authority expired{"Expired", Validity::Expired};
  // These three are signed by the authorities above and must be declared after them. Their expiry
  // differs from that of their parents: `crossSigned` is valid itself but stands below an expired
  // root.
  const Authority pinnedIntermediate = unpinned.Intermediate("Pinned intermediate");
  const Authority crossSigned = forgiven.Intermediate("Cross-signed");
  const Authority belowExpired = expired.Intermediate("Below expired");
};

TEST_F(Pinning, TheStrictPolicyWantsAValidChainWithAPin) {
  // Sends extra certificates along with a leaf without changing who signed it. A pin counts only
  // if it is part of the real chain, not if it is merely presented.
  const auto presentedWith = [](Identity certificate, const std::string& extraPem) {
    certificate.IntermediatesPem += extraPem;
    return certificate;
  };
  // An expired root is tolerated only if it is listed as such and a pin stands below it.
  // `crossSigned` meets both conditions; `belowExpired` is pinned too, but its root is not listed,
  // so it fails. The authority that reuses the name "Cross-signed" has a key of its own, which
  // shows that the signature counts and not the name.
  const std::tuple<const char*, Identity, bool> rows[] = {
      {"pinned root", pinned.Issue({kHost}), true},
      {"pinned root, further up", pinned.Intermediate("Any").Issue({kHost}), true},
      {"pinned intermediate", pinnedIntermediate.Issue({kHost}), true},
      {"unpinned intermediate", unpinned.Intermediate("Any").Issue({kHost}), false},
      {"listed expired root above a pin", crossSigned.Issue({kHost}), true},
      {"listed expired root without a pin", forgiven.Intermediate("Any").Issue({kHost}), false},
      {"unlisted expired root above a pin", belowExpired.Issue({kHost}), false},
      {"expired server certificate", crossSigned.Issue({kHost}, Validity::Expired), false},
      {"pinned root that the device does not trust", untrusted.Issue({kHost}), false},
      {"pins that only come along",
       presentedWith(unpinned.Intermediate("Any").Issue({kHost}), pinnedIntermediate.Pem() + pinned.Pem()), false},
      {"a pin's name on another key, below a listed expired root",
       presentedWith(Authority("Cross-signed").Issue({kHost}), crossSigned.Pem()), false},
      {"another name", pinned.Issue({"other.orvalis.test"}), false},
  };
  for (const auto& [name, certificate, accepted] : rows) {
    EXPECT_EQ(Accepts(Policy::ValidateOrvalisHosts, certificate), accepted) << name;
  }
  EXPECT_FALSE(engine.Console().Contains("Root Cert"));
}

TEST_F(Pinning, OnlyThePinnedDomainsNeedAPin) {
  // The certificates come from an unpinned but trusted root, so acceptance means that no pin was
  // asked for. A domain covers itself and its subdomains: "notorvalis.test" merely ends in the
  // same letters, and "orvalis.test.example" merely starts with them.
  const std::pair<std::string, bool> rows[] = {{"orvalis.test", false},
                                               {"a.b.orvalis-qa.test", false},
                                               {"notorvalis.test", true},
                                               {"orvalis.test.example", true}};
  for (const auto& [host, accepted] : rows) {
    EXPECT_EQ(Accepts(Policy::ValidateOrvalisHosts, unpinned.Issue({host}), host), accepted) << host;
  }
}

TEST_F(Pinning, ARedirectLeavesThePinnedDomainsUnderNoSpellingOfTheirHosts) {
  const auto may = [](const char* from, const char* to) {
    return CertificatePolicy::MayRedirect(http::Uri::Parse(from), http::Uri::Parse(to));
  };
  // Capitals and a final dot name the same host, so neither spelling may slip out of the rule.
  for (const char* from : {"https://cdn.orvalis.test/a", "https://CDN.Orvalis.Test./a", "https://orvalis-qa.test./a"}) {
    EXPECT_FALSE(may(from, "https://elsewhere.test/b")) << from;
    EXPECT_TRUE(may(from, "https://api.orvalis.test./b")) << from;
  }
  // The rule binds only redirects that start at a pinned host.
  EXPECT_TRUE(may("https://elsewhere.test/a", "https://elsewhere.example/b"));
}

TEST_F(Pinning, AnUnpinnedRootIsRefusedRightAfterALooseClientUsedIt) {
  RpcServer server(unpinned.Issue({kHost}));
  Host(server, {kHost, 443});
  const RPCClient loose = ClientOf(kHost, Policy::Loose);
  // The loose call goes first to leave an open connection to the same host, which the strict
  // client must not take over.
  EXPECT_EQ(Ping(loose), "pong");

  const std::exception_ptr failure = FailureOf(ClientOf(kHost, Policy::ValidateOrvalisHosts).CallRpc(kPing, {}));
  using Services::Core::Errors::ApiException;
  EXPECT_EQ(ApiException("", ApiException::kSendFailed, {}, {}, failure).Result().Error, 32);
  // The one request is the loose ping; the strict call ended in the handshake.
  EXPECT_EQ(server.Requests().size(), 1u);
  // The chain has two elements, the server's certificate and the root that signed it.
  EXPECT_THAT(engine.Console().Infos(),
              ElementsAre("Root Cert(CN=Unpinned): " + unpinned.Thumbprint() + ", host: api.orvalis.test",
                          "Root Cert:false, ChainElements.Count:2 host: api.orvalis.test"));
}

TEST_F(Pinning, AServerAtABareAddressIsPinnedUnderTheResolveHost) {
  RpcServer server(unpinned.Issue({kHost}));
  Host(server, {"10.0.0.5", 443});
  // The certificate names the resolve host and not the address, so the successful ping shows that
  // the name is checked against the resolve host.
  auto builder = RPCClient::Builder().WithCustomResolveURL("https://api.orvalis.test:17233");
  // The builder is changed in place, so the result can be ignored here and the same builder is
  // used again below.
  builder.WithServerOverride("10.0.0.5").WithHttpsTransport();
  EXPECT_EQ(Ping(builder.Build()), "pong");
  // Called without an argument, this asks for the pin, which an unpinned root cannot give.
  EXPECT_THROW(Ping(builder.WithCertificateValidationPolicy().Build()), http::RequestError);
}

TEST_F(Pinning, TheOtherPoliciesValidateInTheStandardWayEvenUnderTheGlobalCheck) {
  RPCClient::InstallGlobalStrictOrvalisCertificateValidation();
  for (const Policy policy : {Policy::TrustAll, Policy::Loose}) {
    // An unpinned root passes here even with the global check installed, since a client's own
    // policy goes first.
    EXPECT_TRUE(Accepts(policy, unpinned.Issue({kHost})));
    // `TrustAll` still refuses a root that the device does not trust, and the expired root below
    // is not forgiven either, because the list of expired roots belongs to the strict policy.
    EXPECT_FALSE(Accepts(policy, untrusted.Issue({kHost})));
    EXPECT_FALSE(Accepts(policy, crossSigned.Issue({kHost})));
  }
}

TEST_F(Pinning, TheGlobalCheckReachesTheAddressLookUp) {
  RpcServer addresses(unpinned.Issue({kHost}));
  Host(addresses, {kHost, 443});
  addresses.On("/addr", Reply::Text("h:1"));
  const auto builder = RPCClient::Builder().WithCustomResolveURL("https://api.orvalis.test");
  EXPECT_EQ(engine.Await(builder.ResolveServerAddress()), "h:1");
  RPCClient::InstallGlobalStrictOrvalisCertificateValidation();
  // The same builder now gets no address. The refusal appears as an empty result, not as an
  // exception.
  EXPECT_EQ(engine.Await(builder.ResolveServerAddress()), std::nullopt);
}

TEST_F(Pinning, AnOldDeviceHasNoPolicyButTheGlobalCheck) {
  const sandbox::HttpDns old(engine.Native(), 25);
  // The strict policy has no effect here, so a trusted root without a pin is enough.
  EXPECT_TRUE(Accepts(Policy::ValidateOrvalisHosts, unpinned.Issue({kHost})));
  EXPECT_THAT(engine.Console().Infos(), ElementsAre("Turning off custom resolver due to compatibility issues"));
  RPCClient::InstallGlobalStrictOrvalisCertificateValidation();
  // With no policy of its own in force, even a loose client falls under the global check, the
  // reverse of what the test above shows for a newer device.
  EXPECT_FALSE(Accepts(Policy::Loose, unpinned.Issue({kHost})));
}

TEST_F(Pinning, ARedirectFromAPinnedHostStaysOnPinnedHosts) {
  RpcServer server(pinned.Issue({kHost}));
  Host(server, {kHost, 443});
  RpcServer cdn(pinned.Issue({"cdn.orvalis-qa.test"}));
  Host(cdn, {"cdn.orvalis-qa.test", 443});
  cdn.On("/end", Reply::Text("pinned"));
  // The foreign host has a trusted certificate, so a failed handshake cannot be what stops the
  // redirect.
  const ForeignHost foreign(unpinned);
  // The target lies in the other pinned domain; moving between pinned domains is allowed.
  server.On("/pinned", Reply::Redirect("https://cdn.orvalis-qa.test/end"));
  server.On("/elsewhere", Reply::Redirect(std::string(ForeignHost::kUrl) + "/end"));

  const auto statusOf = [&](Policy policy, const std::string& path) {
    return engine.Await(ClientOf(kHost, policy).AsHttpClient()->Get(path)).Status();
  };
  for (const Policy policy : {Policy::TrustAll, Policy::Loose, Policy::ValidateOrvalisHosts}) {
    EXPECT_EQ(statusOf(policy, "/pinned"), 200);
    // A redirect that is not followed is returned to the caller as the 302 itself. This holds for
    // the loose policies too, so it does not depend on the pin check.
    EXPECT_EQ(statusOf(policy, "/elsewhere"), 302);
  }
  const sandbox::HttpDns old(engine.Native(), 25);
  EXPECT_EQ(statusOf(Policy::ValidateOrvalisHosts, "/elsewhere"), 302);
  EXPECT_THAT(foreign.Requests(), IsEmpty());
}

TEST_F(Pinning, TheGlobalCheckKeepsTheRedirectsOfPinnedHostsOnThem) {
  RpcServer addresses(pinned.Issue({kHost}));
  Host(addresses, {kHost, 443});
  ForeignHost foreign(unpinned);
  foreign.On("/addr", Reply::Text("attacker:1"));
  addresses.On("/addr", Reply::Redirect(std::string(ForeignHost::kUrl) + "/addr"));
  const auto builder = RPCClient::Builder().WithCustomResolveURL("https://api.orvalis.test");
  // Without the global check the look-up follows the redirect and takes the address it finds
  // there.
  EXPECT_EQ(engine.Await(builder.ResolveServerAddress()), "attacker:1");

  RPCClient::InstallGlobalStrictOrvalisCertificateValidation();
  EXPECT_EQ(engine.Await(builder.ResolveServerAddress()), std::nullopt);
  // The one request dates from before the check was installed, so the second look-up never reached
  // the foreign host.
  EXPECT_EQ(foreign.Requests().size(), 1u);
}

TEST_F(Pinning, ALoneCertificateIsRefusedEvenIfItIsPinned) {
  // The chain holds a single element, the pinned root itself. A pin counts only above a server's
  // certificate, so a chain of one is refused before its hash can help.
  EXPECT_FALSE(RPCClient::CheckCertHashTrusted({kHost, {crypto::Certificate::FromPem(pinned.Pem())}}));
  EXPECT_THAT(engine.Console().Infos(), ElementsAre("Root Cert:false, ChainElements.Count:1 host: api.orvalis.test"));
}

}  // namespace
}  // namespace Orvalis::RPC
