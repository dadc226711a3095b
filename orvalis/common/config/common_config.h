#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/json/field.h"
#include "orvalis/base/text/ordered_map.h"

namespace Orvalis::Common {

/// What the common library knows about the game. A game may derive its own. Any thread may read the installed record;
/// change it only during start-up.
class ORVALIS_API CommonConfig {
 public:
  virtual ~CommonConfig() = default;

  /// The installed record; never null. If there is none yet, it logs an error and installs the default one, which then
  /// keeps out the packaged one: start the hub first.
  static std::shared_ptr<CommonConfig> Config();
  static std::shared_ptr<CommonConfig> GetDefaultConfig() { return std::make_shared<CommonConfig>(); }

  /// A second record is refused, with an error in the log, unless it is forced. Null leaves none installed.
  static void SetConfig(std::shared_ptr<CommonConfig> config, bool force = false);

  virtual std::string ChannelName() const { return channelName_; }
  virtual void SetChannelName(std::string name) { channelName_ = std::move(name); }

  /// Whether to use the fixed login servers, `DefaultLoginIPs`, instead of looking one up.
  virtual bool IsUseDefaultServerIP() const { return isUseDefaultServerIP_; }
  virtual void SetIsUseDefaultServerIP(bool use) { isUseDefaultServerIP_ = use; }
  virtual std::vector<std::string> DefaultLoginIPs() const { return defaultLoginIPs_; }
  virtual void SetDefaultLoginIPs(std::vector<std::string> addresses) { defaultLoginIPs_ = std::move(addresses); }

  virtual std::string GameName() const { return gameName_; }
  virtual void SetGameName(std::string name) { gameName_ = std::move(name); }
  virtual std::string GameVersion() const { return gameVersion_; }
  virtual void SetGameVersion(std::string version) { gameVersion_ = std::move(version); }

  /// Whether `HttpsUrlFix` turns every plain-HTTP URL into HTTPS.
  virtual bool UseHttps() const { return useHttps_; }
  virtual void SetUseHttps(bool use) { useHttps_ = use; }

  /// A plain record of what this one's getters answer. JSON sees only the stored values, so write this copy.
  CommonConfig Snapshot() const;

 private:
  std::string channelName_;
  bool isUseDefaultServerIP_ = false;
  std::vector<std::string> defaultLoginIPs_;
  std::string gameName_;
  std::string gameVersion_;
  bool useHttps_ = false;

 public:
  static constexpr auto kFields = std::tuple{json::Field("ChannelName", &CommonConfig::channelName_),
                                             json::Field("IsUseDefaultServerIP", &CommonConfig::isUseDefaultServerIP_),
                                             json::Field("DefaultLoginIPs", &CommonConfig::defaultLoginIPs_),
                                             json::Field("GameName", &CommonConfig::gameName_),
                                             json::Field("GameVersion", &CommonConfig::gameVersion_),
                                             json::Field("UseHttps", &CommonConfig::useHttps_)};
};

// What a game's build tooling keeps, to make each channel's `CommonConfig` from.

struct ORVALIS_API CommonConfigEx {
  bool UseHttps = true;
  std::string GameName;
  std::string ChannelName;

  static constexpr auto kFields =
      std::tuple{json::Field("UseHttps", &CommonConfigEx::UseHttps), json::Field("GameName", &CommonConfigEx::GameName),
                 json::Field("ChannelName", &CommonConfigEx::ChannelName)};
};

struct ORVALIS_API ChannelNameConfig {
  std::vector<std::string> Channels;

  static constexpr auto kFields = std::tuple{json::Field("Channels", &ChannelNameConfig::Channels)};
};

struct ORVALIS_API CommonIPConfig {
  OrderedMap<std::string, bool> DefaultLoginIPs;

  static constexpr auto kFields = std::tuple{json::Field("DefaultLoginIPs", &CommonIPConfig::DefaultLoginIPs)};
};

}  // namespace Orvalis::Common
