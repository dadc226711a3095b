#pragma once

#include <memory>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"
#include "orvalis/realname/records/real_name_config.h"
#include "orvalis/realname/texts.h"

namespace Orvalis::RealName::RealNameVerifyStrategy {

using Config::IdentifyType;
using Config::RealNameVerifyType;

/// How one kind of document is checked when the server decides.
class ORVALIS_API IdentifyStrategy {
 public:
  virtual ~IdentifyStrategy() = default;
  virtual Config::IdentifyType IdentifyType() const = 0;
  virtual Task<RealNameResult> Identify(std::string name, std::string id) = 0;
};

/// How a submission of name and document is checked. The strategies that decide on the device write the current birth
/// record, save the records and reconcile them; a refusal changes nothing. None throws for bad input.
///
/// For `IdentifyType::BirthDay` the id is the birth date as "year/month/day".
class ORVALIS_API IRealNameVerifyStrategy {
 public:
  virtual ~IRealNameVerifyStrategy() = default;
  virtual Config::RealNameVerifyType RealNameVerifyType() const = 0;
  virtual Task<RealNameResult> VerifyRealName(std::string name, std::string id, Config::IdentifyType identifyType) = 0;
};

/// Checks no document: it invents an adult of 25, except for a readable birth date.
class ORVALIS_API NotCheckStrategy final : public IRealNameVerifyStrategy {
 public:
  Config::RealNameVerifyType RealNameVerifyType() const override { return RealNameVerifyType::NotCheck; }
  Task<RealNameResult> VerifyRealName(std::string name, std::string id, Config::IdentifyType identifyType) override;
};

/// Checks identity cards and birth dates on the device.
class ORVALIS_API ClientCheckStrategy final : public IRealNameVerifyStrategy {
 public:
  Config::RealNameVerifyType RealNameVerifyType() const override { return RealNameVerifyType::ClientCheck; }
  Task<RealNameResult> VerifyRealName(std::string name, std::string id, Config::IdentifyType identifyType) override;
};

/// Hands each kind of document to its own strategy; only identity cards go to the server.
class ORVALIS_API ServerCheckStrategy final : public IRealNameVerifyStrategy {
 public:
  Config::RealNameVerifyType RealNameVerifyType() const override { return RealNameVerifyType::ServerCheck; }
  Task<RealNameResult> VerifyRealName(std::string name, std::string id, Config::IdentifyType identifyType) override;

  /// Made on first use and kept for the run. A kind without a strategy of its own is taken as an overseas document.
  static std::shared_ptr<IdentifyStrategy> GetIdentifyTypStrategy(Config::IdentifyType identifyType);
};

class ORVALIS_API IdCardIdentify final : public IdentifyStrategy {
 public:
  Config::IdentifyType IdentifyType() const override { return IdentifyType::IdCard; }
  Task<RealNameResult> Identify(std::string name, std::string id) override;

  /// Logs a failed server call and gives the player's text for it.
  static std::string expFunc(const std::exception_ptr& error);
};

/// Accepts a birth date that is not in the future, without the server.
class ORVALIS_API BirthDayIdentify final : public IdentifyStrategy {
 public:
  Config::IdentifyType IdentifyType() const override { return IdentifyType::BirthDay; }
  Task<RealNameResult> Identify(std::string name, std::string id) override;
};

// These accept any document without checking anyone.

class ORVALIS_API PassportIdentify final : public IdentifyStrategy {
 public:
  Config::IdentifyType IdentifyType() const override { return IdentifyType::Passport; }
  Task<RealNameResult> Identify(std::string name, std::string id) override;
};

class ORVALIS_API EEP_HongKong_MacaoIdentify final : public IdentifyStrategy {
 public:
  Config::IdentifyType IdentifyType() const override { return IdentifyType::EEP_HongKong_Macao; }
  Task<RealNameResult> Identify(std::string name, std::string id) override;
};

class ORVALIS_API OutseasIdentify final : public IdentifyStrategy {
 public:
  Config::IdentifyType IdentifyType() const override { return IdentifyType::Outseas; }
  Task<RealNameResult> Identify(std::string name, std::string id) override;
};

}  // namespace Orvalis::RealName::RealNameVerifyStrategy
