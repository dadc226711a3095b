/*
 * Assembles the sandbox's servers under one root certificate and puts content on them. The
 * constructor restores or makes the root, then starts the backend and the base servers with it.
 * The publishing methods fill those servers and remember the patch address and the agreements,
 * which Connection gathers with hosts and ports into what a game needs. Connection therefore
 * describes the moment of the call, and publishing comes before it.
 */
#include "sandbox/program/stage.h"

#include <utility>

#include "orvalis/base/io/file.h"
#include "orvalis/base/time/date_time.h"
#include "orvalis/launcher/load_dll.h"

namespace Orvalis::sandbox {
namespace {

constexpr const char* kHolidays = R"({"VacationDays": [], "WorkingDays": []})";

/// The root is kept, so that a game that pinned it keeps trusting the sandbox after a restart. Its key is written
/// first: a certificate on the disk always has its key beside it.
Authority KeptRoot(const std::filesystem::path& data) {
  const auto certificate = data / Stage::kRootFile, key = data / Stage::kRootKeyFile;
  if (const auto pem = io::ReadTextFileIfExists(certificate)) {
    const auto keyPem = io::ReadTextFileIfExists(key);
    // A certificate without its key stops the start. A new root in its place would be refused by
    // games that pinned the old one.
    if (!keyPem)
      throw io::IoError("read the root's key", key, std::make_error_code(std::errc::no_such_file_or_directory));
    return Authority::Restore(*pem, *keyPem);
  }
  // A key left without a certificate, as after a stop between the two writes, is replaced here
  // along with it.
  Authority root;
  io::ReplaceFile(key, root.KeyPem(), io::FileAccess::OwnerOnly);
  io::ReplaceFile(certificate, root.Pem());
  return root;
}

RealNameService::Verdict VerdictOf(const std::string& check) {
  if (check == "pending") return RealNameService::Verdict::Pending;
  return check == "refused" ? RealNameService::Verdict::Refused : RealNameService::Verdict::Verified;
}

// Expects a date that Publication::Read has checked. "1990-01-01" is cut into 1990, 1 and 1 and
// gives 631152000, midnight UTC.
std::int64_t BirthUnix(const std::string& born) {
  const DateTime day(std::stoi(born.substr(0, 4)), std::stoi(born.substr(5, 2)), std::stoi(born.substr(8, 2)), 0, 0, 0,
                     DateTimeKind::Utc);
  return DateTimeOffset(day, TimeSpan()).ToUnixTimeSeconds();
}

std::string Https(const std::string& host) { return "https://" + host; }

}  // namespace

bool WritesTraditionalChinese(std::string_view culture) {
  return culture == "zh-TW" || culture == "zh-HK" || culture == "zh-MO" || culture.starts_with("zh-Hant");
}

Consent ConsentIn(std::string_view language) {
  // Must come before the test for "zh", which "zh-TW" would also pass.
  if (WritesTraditionalChinese(language)) return TraditionalChineseConsent();
  if (language.starts_with("zh")) return ChineseConsent();
  return language.starts_with("vi") ? VietnameseConsent() : EnglishConsent();
}

// Members are made in the order the class declares them: the root first, because both servers take
// it, and the servers before the services and rule folders built on them.
Stage::Stage(const Clock& clock, const std::filesystem::path& data, const std::string& game)
    : clock_(clock),
      game_(game),
      root_(KeptRoot(data)),
      backend_(clock, root_),
      // They take identity numbers and names, which go only over TLS.
      baseServers_(clock, game, root_) {
  backend_.KeepAccountsIn(data);
  ruleFolders_.PutHolidays(kHolidays);
  developmentRuleFolders_.PutHolidays(kHolidays);
}

void Stage::PutRealNameRules(const std::string& cipherText) {
  ruleFolders_.PutRules(cipherText);
  developmentRuleFolders_.PutRules(cipherText);
}

void Stage::PublishPatch(const std::string& version, std::string patch, std::int64_t unixSeconds) {
  const std::string name = Launch::LoadDll::CombineHotfixPath("hotfix", version);
  backend_.Patches.Publish(name, std::move(patch), unixSeconds);
  patchUrl_ = Https(Backend::kHost) + backend_.Patches.Url(name);
  // A later patch takes over this entry and the connection's address.
  backend_.Configuration.Set("Hotfix", "cdn", patchUrl_);
}

void Stage::PublishPatchFile(const std::string& version, const std::filesystem::path& file) {
  std::string patch = io::ReadTextFile(file);
  const auto modified = io::LastWriteTimeUtc(file);
  // A file without a known time counts as modified at 0, the start of 1970.
  PublishPatch(version, std::move(patch), modified ? DateTimeOffset(*modified).ToUnixTimeSeconds() : 0);
}

void Stage::ServeContent(const std::filesystem::path& folder) {
  content_.emplace(backend_.Server(), kContentPath);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    // Names are relative to the folder with '/' between parts, so folder/a/b.txt is served as
    // a/b.txt.
    content_->Put(std::filesystem::relative(entry.path(), folder).generic_string(), io::ReadTextFile(entry.path()));
  }
}

void Stage::Publish(const Publication& publication) {
  // Read once, so all announcements count from the same instant. A day is counted from that time,
  // not from midnight: -1 means 24 hours earlier.
  const DateTime now = clock_.UtcNow();
  const auto day = [&](int days) { return DateTimeOffset(now.AddDays(days), TimeSpan()); };
  for (const Publication::Announcement& notice : publication.Announcements) {
    backend_.Announcements.Publish({.Title = notice.Title,
                                    .Payload = notice.Body,
                                    .Kind = notice.Kind,
                                    .Format = notice.Format,
                                    .Since = day(notice.SinceDays),
                                    .Until = notice.UntilDays ? std::optional(day(*notice.UntilDays)) : std::nullopt});
  }
  for (const Publication::Letter& letter : publication.Mail) {
    backend_.Mail.Deliver(
        letter.Uid,
        {.Title = letter.Title, .Content = letter.Content, .Sender = letter.Sender, .Attachments = letter.Attachments});
  }
  for (const Publication::Person& person : publication.People) {
    realNames_.Know(person.IdNumber, {person.Name, BirthUnix(person.Born), VerdictOf(person.Check)});
  }
}

void Stage::PublishConsent(const Consent& consent) { protocolsJson_ = backend_.Agreements.Publish(consent); }

ConnectionSettings Stage::Connection() {
  ConnectionSettings connection{.Game = game_, .RootPem = root_.Pem(), .RootThumbprint = root_.Thumbprint()};
  const std::uint16_t backendPort = backend_.Server().Port();
  // Both backend hosts share one local port, while each base server mapping brings its own.
  for (const char* host : {Backend::kHost, Backend::kAccountHost}) connection.Hosts.push_back({host, 443, backendPort});
  for (const BaseServers::Mapping& mapping : baseServers_.Mappings()) {
    connection.Hosts.push_back({mapping.At.Host, mapping.At.Port, mapping.LocalPort});
  }
  // Runs after both loops so that every mapped host is pinned.
  for (const auto& host : connection.Hosts) connection.PinnedDomains.push_back(host.Host);

  const BaseServers::Address resolver = BaseServers::kAddressService;
  connection.ServiceApiUrl = Backend::kUrl;
  // Takes the port of the first mapping, so the base servers must list at least one.
  connection.RpcResolveUrl = Https(resolver.Host) + ":" + std::to_string(baseServers_.Mappings().front().At.Port);
  connection.AddressServiceHost = resolver.Host;
  connection.AccountWebHost = Https(Backend::kAccountHost);
  connection.RealNameRuleContentUrl = Https(Backend::kHost);
  connection.PatchUrl = patchUrl_;
  // Stays empty until ServeContent has run, and main then prints no content line.
  if (content_) connection.ContentUrl = Https(Backend::kHost) + kContentPath;
  connection.ProtocolsJson = protocolsJson_;
  return connection;
}

}  // namespace Orvalis::sandbox
