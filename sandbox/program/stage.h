#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "orvalis/base/time/clock.h"
#include "sandbox/backend/backend.h"
#include "sandbox/backend/content_folder.h"
#include "sandbox/backend/real_name_rules.h"
#include "sandbox/backend/services/consent.h"
#include "sandbox/connection/connection_settings.h"
#include "sandbox/program/publication.h"
#include "sandbox/rpc/base_servers.h"
#include "sandbox/rpc/real_name_service.h"
#include "sandbox/server/authority.h"

namespace Orvalis::sandbox {

/// Whether a culture writes Chinese in the Traditional script: "zh-TW", "zh-HK", "zh-MO", "zh-Hant...".
bool WritesTraditionalChinese(std::string_view culture);

/// The agreements and wording of the consent in a language: Traditional Chinese for a culture that writes it, "zh..."
/// Chinese, "vi..." Vietnamese, else English.
Consent ConsentIn(std::string_view language);

/// Everything that a game meets on loopback, under one root: the game's backend with its account site and services,
/// the patch host and the content folder on it, the base servers with their address service and the sdk server's
/// real-name calls, and the real-name rule folders. It serves from construction. Its servers may be used from any
/// thread; what publishes and `Connection` belong to the thread that set it up.
///
/// Its data folder keeps the accounts, the sessions and the root, so that a restart keeps whom the game trusts and
/// whom it knows. What it publishes lives as long as it does.
///
///     Stage stage(clock, dataFolder);
///     stage.PublishPatch("1.0", patch, lastModified);
///     stage.Connection().Apply();
class Stage {
 public:
  /// As the game's common configuration names it, unless it names another.
  static constexpr const char* kGame = "demo";
  /// Where `ServeContent` serves, below the backend's address.
  static constexpr const char* kContentPath = "/content";
  /// The root, kept in the data folder.
  static constexpr const char* kRootFile = "root.pem";
  static constexpr const char* kRootKeyFile = "root.key";
  /// Every file that it keeps in its data folder.
  static constexpr std::array kKeptFiles{kRootFile, kRootKeyFile, Backend::kAccountsFile, Backend::kSessionsFile};

  /// `clock` must outlive the stage. Makes `data` if it is missing. Throws if what it holds is damaged.
  Stage(const Clock& clock, const std::filesystem::path& data, const std::string& game = kGame);
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  sandbox::Backend& Backend() { return backend_; }
  sandbox::BaseServers& BaseServers() { return baseServers_; }
  RealNameService& RealNames() { return realNames_; }
  const Authority& Root() const { return root_; }

  /// Serves a signed patch where a game whose version record says `version` asks for it, last modified at
  /// `unixSeconds`, and names it in the configuration's "Hotfix"/"cdn".
  void PublishPatch(const std::string& version, std::string patch, std::int64_t unixSeconds);
  /// The same for a patch file, last modified when the file was.
  void PublishPatchFile(const std::string& version, const std::filesystem::path& file);

  /// Serves every file below `folder`, hidden ones too, with a manifest, at the connection's `ContentUrl`. The files
  /// are read now.
  void ServeContent(const std::filesystem::path& folder);

  /// The enciphered rules of the channels, as the game's rule key enciphers them, for release and development builds.
  void PutRealNameRules(const std::string& cipherText);

  /// Announcements from now on the stage's clock, letters into the players' mailboxes, and people to the identity
  /// check.
  void Publish(const Publication& publication);

  /// Serves the consent's pages, and gives the connection the agreements that the channel hands over.
  void PublishConsent(const Consent& consent);

  /// How a game reaches all of this.
  ConnectionSettings Connection();

 private:
  const Clock& clock_;
  const std::string game_;
  const Authority root_;
  sandbox::Backend backend_;
  sandbox::BaseServers baseServers_;
  RealNameService realNames_{baseServers_.Sdk};
  RealNameRuleFolders ruleFolders_{backend_.Server(), game_};
  RealNameRuleFolders developmentRuleFolders_{backend_.Server(), game_, "/game-test"};
  std::optional<ContentFolder> content_;
  std::string patchUrl_;
  std::string protocolsJson_;
};

}  // namespace Orvalis::sandbox
