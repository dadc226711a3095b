#include <fmt/core.h>
#include <gmock/gmock.h>

#include <csignal>

#include "orvalis/account_clients/user/user_auth_client.h"
#include "orvalis/account_clients/user/user_profile_client.h"
#include "orvalis/base/bytes.h"
#include "orvalis/base/crypto/ed25519.h"
#include "orvalis/base/io/file.h"
#include "orvalis/base/text/regex.h"
#include "orvalis/base/text/strings.h"
#include "sandbox/connection/connection_settings.h"
#include "sandbox/connection/sandbox_process.h"
#include "tests/support/shell.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_backend.h"
#include "tests/support/test_engine.h"
#include "tools/pack/bundle_writer.h"
#include "tools/pack/content_packer.h"

namespace Orvalis::test {
namespace {

using namespace Services::UserAuthService;
using CoreKit::Config::UniversalSdkType;
using sandbox::ConnectionSettings;
using sandbox::SandboxProcess;
using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

const std::string kPhone = "13800138000";
const std::string kPassword = "open-sesame";

class SandboxProgram : public testing::Test {
 protected:
  std::vector<std::string> Flags(std::vector<std::string> more = {}) const {
    more.insert(more.begin(), {"--data", (folder / "data").string()});
    return more;
  }

  /// Reads the settings file that the ready line names, and points this runtime at it.
  ConnectionSettings Connect(SandboxProcess& sandbox) {
    const ConnectionSettings settings = ConnectionSettings::Read(sandbox.WaitUntilReady());
    settings.Apply();
    // A client of its own for each start, so that no kept connection leads to a port that has closed.
    client = TestBackend::NewClient(http::Decoding::GzipAndDeflate, settings.ServiceApiUrl);
    return settings;
  }

  std::string Fetch(const std::string& url) {
    http::Response reply = engine.Await(client->Get(url));
    EXPECT_EQ(reply.Status(), 200) << url;
    return engine.Await(reply.ReadText());
  }

  /// Runs the program as a developer's shell would, for at most 30 s: its status and what it printed on standard
  /// output, then what it printed on standard error.
  std::pair<std::string, std::string> Run(const std::string& flags) const {
    const std::string output = RunShell(folder.Path(), fmt::format("timeout 30 '{}' {} >out 2>err; echo -n $?; cat out",
                                                                   ORVALIS_SANDBOX_PROGRAM, flags));
    return {output, io::ReadTextFile(folder / "err")};
  }

  /// A patch as orvalis-pack makes it, holding `text`; its signature is the device's concern, not the sandbox's.
  std::string SignedPatch(const std::string& name, const std::string& text) const {
    io::ReplaceFile(folder / "patch-in/a.txt", text);
    const std::string patch = folder / name;
    tools::WriteSignedBundle(patch, std::vector{tools::BundleItem{"a.txt", "a.txt", folder / "patch-in/a.txt"}},
                             crypto::GenerateEd25519KeyPair().PrivateKey, 7, {"demo", "2.3"});
    return patch;
  }

  TempFolder folder;
  TestEngine engine;
  std::shared_ptr<http::Client> client;
};

TEST_F(SandboxProgram, WritesItsSettingsAndServesThePatchContentAndNoticesThatItIsGiven) {
  const std::string patch = SignedPatch("hotfix", "the game's module");
  io::ReplaceFile(folder / "content/catalog.json", R"({"bundles": []})");
  io::ReplaceFile(folder / "publish.json",
                  R"({"announcements": [{"title": "Upkeep", "body": "On Thursday.", "kind": 2, "sinceDays": -1}]})");
  SandboxProcess sandbox(
      ORVALIS_SANDBOX_PROGRAM,
      Flags({"--settings", (folder / "game/sandbox.json").string(), "--patch", patch, "--version", "2.3", "--content",
             (folder / "content").string(), "--publish", (folder / "publish.json").string()}));
  const ConnectionSettings settings = Connect(sandbox);
  EXPECT_EQ(io::ReadTextFile(folder / "game/sandbox.json"), io::ReadTextFile(folder / "data/connection.json"));

  // The thumbprint that a build pins is the root's, as openssl reads it.
  io::ReplaceFile(folder / "root.pem", settings.RootPem);
  std::string fingerprint = RunShell(folder.Path(), "openssl x509 -in root.pem -noout -fingerprint -sha1");
  std::erase(fingerprint, ':');
  EXPECT_THAT(fingerprint, HasSubstr("=" + settings.RootThumbprint + "\n"));
  BuildSettings build;
  settings.Fill(build);
  EXPECT_EQ(build.ServiceApiUrl, "https://api.orvalis.test/");
  EXPECT_THAT(build.Pins.TrustedRootCertHashes, testing::ElementsAre(settings.RootThumbprint));
  EXPECT_THAT(build.Pins.Domains, testing::Contains("sdk.orvalis.test"));

  // Where a launcher of version 2.3 looks for its patch, as the configuration names it.
  EXPECT_EQ(settings.PatchUrl, "https://api.orvalis.test/cdn/2.3/Android/hotfix");
  EXPECT_THAT(Fetch(settings.ServiceApiUrl + "Configurator/Configurations"),
              HasSubstr(R"(\"cdn\":\"https://api.orvalis.test/cdn/2.3/Android/hotfix\")"));
  EXPECT_EQ(Fetch(settings.PatchUrl), io::ReadTextFile(patch));
  const std::string md5 = RunShell(folder.Path(), "openssl md5 -r content/catalog.json").substr(0, 32);
  EXPECT_EQ(Fetch(settings.ContentUrl + "/manifest.json"),
            fmt::format(R"({{"files":[{{"path":"catalog.json","md5":"{}"}}]}})", md5));
  EXPECT_EQ(Fetch(settings.ContentUrl + "/catalog.json"), R"({"bundles": []})");
  EXPECT_THAT(Fetch(settings.ServiceApiUrl + "Announcement/Announcements"), HasSubstr("Upkeep"));
  EXPECT_THAT(settings.ProtocolsJson, HasSubstr("https://api.orvalis.test/"));
}

TEST_F(SandboxProgram, KeepsAnAccountItsSessionAndItsRootAcrossARestart) {
  std::int64_t uid = 0;
  std::string token, root;
  {
    SandboxProcess sandbox(ORVALIS_SANDBOX_PROGRAM, Flags());
    const ConnectionSettings settings = Connect(sandbox);
    root = settings.RootThumbprint;
    UserAuthClient auth(settings.ServiceApiUrl, client);
    engine.Await(auth.SendVerificationCodeAsync(SendVerificationCodeArgs{VerificationKind::Phone, kPhone}));
    // The developer reads the code where the player would on their phone.
    const std::string sms =
        sandbox.WaitForLine([](const std::string& line) { return line.starts_with("[SMS to " + kPhone + "]"); });
    const auto code = text::Regex(R"(code is (\d{6})\.)").Find(sms);
    ASSERT_TRUE(code) << sms;
    const LoginReply registered = engine.Await(
        auth.RegisterByPhoneAsync(RegisterByPhoneArgs{kPhone, kPassword, std::string(code->Groups[1].Value)}));
    uid = registered.Session->Uid;
    EXPECT_EQ(uid, 100001) << "the first account of a new data folder";
    sandbox.WaitForLine([](const std::string& line) { return line == "[New account] uid 100001, kind Phone"; });
    token = *engine.Await(auth.LoginAsync(LoginArgs{UniversalSdkType::Phone, kPhone, kPassword})).Session->Token;
    EXPECT_THAT(sandbox.Output(), Not(HasSubstr(kPassword)));
    EXPECT_THAT(sandbox.Output(), Not(HasSubstr(token)));
    ASSERT_EQ(sandbox.Stop(SIGTERM), 0) << sandbox.Output();
  }

  // Now that the player has an id, the next start can hand them a letter.
  io::ReplaceFile(
      folder / "mail.json",
      fmt::format(R"({{"mail": [{{"uid": {}, "title": "Welcome back", "attachments": {{"gem": 5}}}}]}})", uid));
  SandboxProcess sandbox(ORVALIS_SANDBOX_PROGRAM, Flags({"--publish", (folder / "mail.json").string()}));
  const ConnectionSettings settings = Connect(sandbox);
  EXPECT_EQ(settings.RootThumbprint, root) << "a pinned build would no longer trust the sandbox";
  UserAuthClient auth(settings.ServiceApiUrl, client);
  EXPECT_EQ(engine.Await(auth.LoginAsync(LoginArgs{UniversalSdkType::Phone, kPhone, kPassword})).Session->Uid, uid);
  TestBackend::SetBearer(*client, token);
  UserProfileClient profile(settings.ServiceApiUrl, client);
  EXPECT_EQ(engine.Await(profile.GetUserProfileAsync(GetUserProfileWhereInput{})).User->Id, uid);
  http::Response mails = engine.Await(
      client->Send(http::Request::Post(settings.ServiceApiUrl + "Mail/GetMails", "application/json", ToBytes("{}"))));
  EXPECT_THAT(engine.Await(mails.ReadText()), AllOf(HasSubstr("Welcome back"), HasSubstr(R"("id":"gem","count":5)")));
}

TEST_F(SandboxProgram, ServesTheRulesToReleaseAndDevelopmentBuildsAndFollowsMailedLinks) {
  io::ReplaceFile(folder / "RealNameConfig.data", "enciphered rules");
  SandboxProcess sandbox(ORVALIS_SANDBOX_PROGRAM, Flags({"--rules", (folder / "RealNameConfig.data").string()}));
  const ConnectionSettings settings = Connect(sandbox);
  for (const std::string root : {"/game/", "/game-test/"}) {
    EXPECT_EQ(Fetch(settings.RealNameRuleContentUrl + root + "demo/RealName/RealNameConfig.data"), "enciphered rules");
    EXPECT_THAT(Fetch(settings.RealNameRuleContentUrl + root + "RealNameVacation/VacationAndWorkdayConfig.data"),
                HasSubstr("VacationDays"));
  }

  // Nobody can follow a mailed link, so the sandbox does as it mails it, and the address signs in at once.
  UserAuthClient auth(settings.ServiceApiUrl, client);
  const std::string email = "ann@mail.test";
  engine.Await(auth.RegisterByEmailAsync(RegisterByEmailArgs{email, kPassword}));
  EXPECT_THAT(sandbox.WaitForLine([&](const std::string& line) { return line.starts_with("[Mail to " + email); }),
              HasSubstr("(Followed for you.)"));
  EXPECT_TRUE(engine.Await(auth.LoginAsync(LoginArgs{UniversalSdkType::Email, email, kPassword})).Session);
}

TEST_F(SandboxProgram, SaysWhyARequestFailsWhenItCannotKeepWhatItWrites) {
  SandboxProcess sandbox(ORVALIS_SANDBOX_PROGRAM, Flags());
  const ConnectionSettings settings = Connect(sandbox);
  // As a full disk would, the account book can no longer be written.
  std::filesystem::create_directories(folder / "data/accounts.json");
  UserAuthClient auth(settings.ServiceApiUrl, client);
  LoginArgs guest{.LoginType = UniversalSdkType::Guest, .Credential = R"({"UniqueId": "device-1"})"};
  EXPECT_ANY_THROW(engine.Await(auth.LoginAsync(guest)));
  const std::string line = sandbox.WaitForLine([](const std::string& line) { return line.starts_with("sandbox: "); });
  EXPECT_THAT(line, AllOf(HasSubstr("/UserAuth/Login failed with status 500"), HasSubstr("accounts.json")));
  EXPECT_EQ(sandbox.Stop(SIGTERM), 0) << sandbox.Output();
}

TEST_F(SandboxProgram, StopsWithStatusZeroOnSigtermAndSigintAndMarksItsSettingsStopped) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
    SandboxProcess sandbox(ORVALIS_SANDBOX_PROGRAM, Flags({"--settings", (folder / "sandbox.json").string()}));
    Connect(sandbox);
    EXPECT_EQ(sandbox.Stop(signal), 0) << sandbox.Output();
    for (const char* file : {"sandbox.json", "data/connection.json"}) {
      EXPECT_THROW(ConnectionSettings::Read(folder / file), sandbox::StaleConnectionError) << file;
    }
  }
}

TEST_F(SandboxProgram, RefusesASecondStartOnADataFolderThatOneServes) {
  SandboxProcess first(ORVALIS_SANDBOX_PROGRAM, Flags());
  Connect(first);
  const std::string data = (folder / "data").string();

  SandboxProcess second(ORVALIS_SANDBOX_PROGRAM, Flags());
  EXPECT_THROW(second.WaitUntilReady(), Error);
  EXPECT_EQ(second.Stop(SIGTERM), 1);
  EXPECT_EQ(second.Output(), fmt::format("orvalis-sandbox: cannot serve: another orvalis-sandbox serves '{}'\n", data));

  // The first still serves, and its settings still say so.
  const ConnectionSettings settings = ConnectionSettings::Read(folder / "data/connection.json");
  Fetch(settings.ServiceApiUrl + "Announcement/Announcements");
  ASSERT_EQ(first.Stop(SIGTERM), 0) << first.Output();

  // Once it has stopped the folder is free.
  SandboxProcess third(ORVALIS_SANDBOX_PROGRAM, Flags());
  EXPECT_NO_THROW(Connect(third));
  EXPECT_EQ(third.Stop(SIGTERM), 0) << third.Output();
}

TEST_F(SandboxProgram, RefusesBadArgumentsWithALineThatSaysWhy) {
  io::ReplaceFile(folder / "file", "");
  io::ReplaceFile(folder / "published.json", R"({"announcements": []})");
  io::ReplaceFile(folder / "packaged.bundle-in", "A");
  tools::WriteBundle(folder / "packaged.bundle",
                     std::vector{tools::BundleItem{"a.txt", "a.txt", folder / "packaged.bundle-in"}});
  const std::string signedPatch = io::ReadTextFile(SignedPatch("whole.patch", "the module"));
  io::ReplaceFile(folder / "cut.patch", signedPatch.substr(0, 30));
  // As orvalis-pack signed patches before they named their game and version: of version 2, whose header ends with the
  // number, where "demo" and "2.3" follow now, each after its length.
  std::string old = signedPatch.substr(0, assets::Bundle::kNumberedHeaderSize) +
                    signedPatch.substr(assets::Bundle::kNumberedHeaderSize + 2 + 4 + 2 + 3);
  old[7] = assets::Bundle::kNumberedVersion;
  io::ReplaceFile(folder / "old.patch", old);
  io::ReplaceFile(folder / "typo.json", R"({"announcement": []})");
  io::ReplaceFile(folder / "born.json", R"({"people": [{"idNumber": "11010519900101007X", "name": "林大山",
                                                         "born": "1990-02-30"}]})");
  const std::tuple<std::string, std::string, int> cases[] = {
      {"", "--data DIR is required", 2},
      {"--patch file", "--data DIR is required", 2},
      {"--data", "--data needs a value", 2},
      {"--data data --settings", "--settings needs a value", 2},
      {"--data data --port 8080", "unknown flag '--port'", 2},
      {"--data data extra", "unknown flag 'extra'", 2},
      {"--data file", "--data names a file, not a folder: 'file'", 2},
      {"--data data --patch missing/hotfix", "--patch names no file: 'missing/hotfix'", 2},
      {"--data data --patch published.json", "--patch names no signed patch: published.json is not a usable bundle", 2},
      {"--data data --patch packaged.bundle", "--patch names no signed patch: packaged.bundle has no sequence number",
       2},
      {"--data data --patch cut.patch", "--patch names no signed patch: cut.patch is not a usable bundle", 2},
      {"--data data --patch old.patch", "--patch names no signed patch: old.patch names no game and version", 2},
      {"--data data --content file", "--content names no folder: 'file'", 2},
      {"--data data --rules missing.data", "--rules names no file: 'missing.data'", 2},
      {"--data data --version 1.0/x", "--version takes a name without '/'", 2},
      {"--data data --consent fr", "--consent takes en, zh, zh-TW or vi, not 'fr'", 2},
      {"--data data --publish typo.json", "--publish: typo.json is no publication", 2},
      {"--data data --publish born.json", "The birth date of person 1 is no day written YYYY-MM-DD.", 2},
      {"--data data --settings data/./root.key",
       "--settings names root.key, which the data folder keeps: 'data/./root.key'", 2},
      {"--data data/ --settings data/../data/orvalis-sandbox.lock",
       "--settings names orvalis-sandbox.lock, which the data folder keeps", 2},
      {"--data ./data --settings data/accounts.json", "--settings names accounts.json, which the data folder keeps", 2},
      {"--data /dev/null/data", "orvalis-sandbox: cannot serve: ", 1},
  };
  for (const auto& [flags, message, status] : cases) {
    SCOPED_TRACE(flags);
    const auto [output, error] = Run(flags);
    EXPECT_EQ(output, std::to_string(status)) << "it printed on standard output";
    EXPECT_THAT(error, AllOf(HasSubstr(message), EndsWith("\n")));
    EXPECT_EQ(std::ranges::count(error, '\n'), 1) << error;
    EXPECT_THAT(error, Not(HasSubstr("林大山")));
    EXPECT_FALSE(std::filesystem::exists(folder / "data"));
  }
  EXPECT_THAT(RunShell(folder.Path(), fmt::format("'{}' --help", ORVALIS_SANDBOX_PROGRAM)),
              AllOf(HasSubstr("--data DIR"), HasSubstr("--patch FILE"), HasSubstr("--publish FILE")));
}

TEST_F(SandboxProgram, RefusesSettingsThatWouldReplaceWhatItsDataFolderKeepsAndServesWithItsRootAfter) {
  std::string root;
  {
    SandboxProcess sandbox(ORVALIS_SANDBOX_PROGRAM, Flags());
    root = Connect(sandbox).RootThumbprint;
    ASSERT_EQ(sandbox.Stop(SIGTERM), 0) << sandbox.Output();
  }
  const std::string key = io::ReadTextFile(folder / "data/root.key");
  namespace fs = std::filesystem;
  fs::create_directory_symlink(folder / "data", folder / "alias");
  fs::create_symlink(folder / "data/root.key", folder / "key-link");
  // To a folder that does not exist until the sandbox makes it.
  fs::create_directory_symlink(folder / "fresh", folder / "fresh-alias");
  for (const auto& [flags, kept] : {std::pair{"--data data --settings alias/root.key", "root.key"},
                                    {"--data data --settings key-link", "root.key"},
                                    {"--data data --settings alias/orvalis-sandbox.lock", "orvalis-sandbox.lock"},
                                    {"--data data --settings alias/sessions.txt", "sessions.txt"},
                                    {"--data fresh --settings fresh-alias/root.key", "root.key"}}) {
    SCOPED_TRACE(flags);
    const auto [output, error] = Run(flags);
    EXPECT_EQ(output, "2");
    EXPECT_THAT(
        error, AllOf(HasSubstr(fmt::format("--settings names {}, which the data folder keeps", kept)), EndsWith("\n")));
    EXPECT_EQ(std::ranges::count(error, '\n'), 1) << error;
  }
  EXPECT_EQ(io::ReadTextFile(folder / "data/root.key"), key);
  EXPECT_FALSE(fs::exists(folder / "fresh/root.key"));

  SandboxProcess sandbox(ORVALIS_SANDBOX_PROGRAM, Flags());
  EXPECT_EQ(Connect(sandbox).RootThumbprint, root) << "a pinned build would no longer trust the sandbox";
}

}  // namespace
}  // namespace Orvalis::test
