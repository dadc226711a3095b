/*
 * Decides whether a submitted name and document count as a real-name registration, with three
 * levels of strictness. The first two strategies settle everything on the device, while the server
 * strategy looks up a checker for the kind of document and passes its answer on. A submission
 * accepted here with a birth date goes through one shared helper that writes the current record,
 * saves it and then has the records reconciled. Refusals return before that helper, so they leave
 * the stored record as it was. The checkers are held in a table that belongs to the running
 * Runtime.
 */
#include "orvalis/realname/rules/verify_strategies.h"

#include <algorithm>
#include <map>
#include <optional>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/text/format.h"
#include "orvalis/base/text/number.h"
#include "orvalis/base/text/strings.h"
#include "orvalis/common/log/log_helper.h"
#include "orvalis/common/time/time_util.h"
#include "orvalis/common/ui_hooks/hook.h"
#include "orvalis/net/base/time_fixer.h"
#include "orvalis/realname/records/player_birth_name_data.h"
#include "orvalis/realname/records/real_name_sundry.h"
#include "orvalis/realname/rules/internal/agent_port.h"

namespace Orvalis::RealName::RealNameVerifyStrategy {
namespace {

using PlayerData::PlayerBirthNameData;
using Sundry::RealNameSundry;
using Utils::TimeUtil;

std::string SetSuccess() { return Term("realname/set_real_name_success", "设置实名成功"); }
std::string SetFail() { return Term("realname/set_real_name_fail", "设置实名失败"); }
std::string BadBirth() { return Term("realname/verify_fail_birth", "设置实名失败：请输入有效的出生日期。"); }
std::string BadName(std::string_view key) { return Term(key, "设置实名失败：姓名格式错误。"); }
std::string BadNumber() { return Term("realname/set_real_name_fail_format_err", "设置实名失败：身份证格式错误。"); }

/// Refuses a blank, an ASCII letter, digit or underscore anywhere in the name.
bool IsNameRefused(std::string_view name) {
  // The test runs byte by byte, which works for UTF-8 because the bytes of a multi-byte character
  // lie outside the ASCII ranges. So "张三" passes and "张 三" is refused. An empty name passes too,
  // since there is no byte to object to.
  return std::ranges::any_of(name, [](char c) {
    return c == ' ' || c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
}

// The two failures are kept apart because callers answer them differently: NotCheckStrategy
// refuses only WrongShape, and ClientCheckStrategy gives each its own text. The date beside either
// failure is a mere default and must not be used.
enum class BirthText { WrongShape, BadDate, Good };

/// Reads "year/month/day". Never echoes the text, which is the player's birth date.
std::pair<BirthText, DateTime> ReadBirthDay(std::string_view id) {
  const std::vector<std::string> parts = text::Split(id, '/');
  // "2001-2-3" has no slash, gives one part and is WrongShape. "2001/2/30" has three numeric parts
  // but names no real day, so it gets as far as TryCreate and comes back as BadDate.
  if (parts.size() != 3) return {BirthText::WrongShape, {}};
  const auto year = text::ParseNumber<std::int32_t>(parts[0]);
  const auto month = text::ParseNumber<std::int32_t>(parts[1]);
  const auto day = text::ParseNumber<std::int32_t>(parts[2]);
  const auto date = year && month && day ? DateTime::TryCreate(*year, *month, *day) : std::nullopt;
  return date ? std::pair(BirthText::Good, *date) : std::pair(BirthText::BadDate, DateTime());
}

/// An adult of 25 by the device's calendar.
std::int64_t DefaultAdultBirthUnix() { return TimeUtil::Unix(Utils::TimeFixer::Time().Date().AddYears(-25)); }

/// Writes what the device decided into the current record, counts the change and reconciles the records.
void AcceptLocally(const std::string& name, std::int64_t birthUnix, bool resetCopy = true) {
  const auto record = PlayerBirthNameData::Data();
  record->Name = name;
  record->BirthUnix = birthUnix;
  // Cleared together with the change of name and birth, so that no earlier hash stays beside data
  // it did not come with.
  record->RealNameNetHash = 0;
  // NotCheckStrategy passes false, which leaves the flag as it stood; the other callers mark the
  // record as no copy.
  if (resetCopy) record->IsCopy = false;
  RealNameSundry::AddLocalChangeCount();
  // The new values are saved before SolveCopy runs, so the reconciliation starts from what was
  // just accepted.
  PlayerBirthNameData::Save();
  IAgentPort::Current()->SolveCopy();
}

struct Strategies {
  std::map<IdentifyType, std::shared_ptr<IdentifyStrategy>> identifyDic;
};

// GetIdentifyTypStrategy fills this table one kind at a time. It sits in a slot of the current
// Runtime and not in a static of this file.
Strategies& Held() { return Runtime::Current().Slot<Strategies>(); }

}  // namespace

Task<RealNameResult> NotCheckStrategy::VerifyRealName(std::string name, std::string id, IdentifyType identifyType) {
  if (identifyType == IdentifyType::BirthDay) {
    const auto [shape, birth] = ReadBirthDay(id);
    if (shape == BirthText::WrongShape) co_return RealNameResult{false, BadBirth()};
    // Three parts that form no date are still accepted: "2001/2/30" is stored as the invented
    // adult instead of being refused.
    AcceptLocally(name, shape == BirthText::Good ? TimeUtil::Unix(birth) : DefaultAdultBirthUnix(), false);
    co_return RealNameResult{true, SetSuccess()};
  }
  // Only an identity card has its name tested, and even then the number itself is not read.
  if (identifyType == IdentifyType::IdCard && IsNameRefused(name)) {
    co_return RealNameResult{false, BadName("realname/set_real_name_fail_account_invalid")};
  }
  // The stored birth is midnight 25 years back: on 10 May 2030 it is 10 May 2005.
  AcceptLocally(name, DefaultAdultBirthUnix(), false);
  co_return RealNameResult{true, SetSuccess()};
}

Task<RealNameResult> ClientCheckStrategy::VerifyRealName(std::string name, std::string id, IdentifyType identifyType) {
  if (identifyType == IdentifyType::BirthDay) {
    const auto [shape, birth] = ReadBirthDay(id);
    // Text of the wrong shape gets the general failure message; only a date that does not exist
    // gets the message about the birth date.
    if (shape == BirthText::WrongShape) co_return RealNameResult{false, SetFail()};
    if (shape == BirthText::BadDate) co_return RealNameResult{false, BadBirth()};
    AcceptLocally(name, TimeUtil::Unix(birth));
    co_return RealNameResult{true, SetSuccess()};
  }
  if (identifyType == IdentifyType::IdCard) {
    if (IsNameRefused(name)) co_return RealNameResult{false, BadName("realname/set_real_name_fail_account_invalid")};
    std::string failReason;
    // The form check writes its reason into failReason, which is appended to the general failure
    // text for the player.
    if (!RealNameSundry::CheckIdCardForm(id, failReason))
      co_return RealNameResult{false, SetFail() + "：" + failReason};
    // Without the local form check any text passes it, and a number that holds no date must not be stored as a birth.
    const auto [ok, birthUnix] = RealNameSundry::GetIDCardBirthUnix(id);
    // A failed read and the "no birth" marker are both refused here, because the next step would
    // store the value as the player's birth.
    if (!ok || birthUnix == RealNameSundry::kNoBirthUnix) co_return RealNameResult{false, BadNumber()};
    AcceptLocally(name, birthUnix);
    co_return RealNameResult{true, Term("realname/verify_success", "验证成功")};
  }
  // For the remaining kinds neither the name nor the id is looked at; the name is stored with the
  // invented adult birth.
  AcceptLocally(name, DefaultAdultBirthUnix());
  co_return RealNameResult{true, SetSuccess()};
}

Task<RealNameResult> ServerCheckStrategy::VerifyRealName(std::string name, std::string id, IdentifyType identifyType) {
  Log::LogHelper::Instance().Log(text::Format("ServerCheckStrategy VerifyRealName {0}", identifyType));
  // A success gets the common success text in place of the checker's own, while a failure passes
  // through with its message unchanged.
  const RealNameResult result = co_await GetIdentifyTypStrategy(identifyType)->Identify(std::move(name), std::move(id));
  co_return result.Success ? RealNameResult{true, SetSuccess()} : result;
}

std::shared_ptr<IdentifyStrategy> ServerCheckStrategy::GetIdentifyTypStrategy(IdentifyType identifyType) {
  Log::LogHelper::Instance().Log(text::Format("GetIdentifyTypStrategy {0}", identifyType));
  // The lookup inserts an empty entry for a new kind, and the reference lets the switch below fill
  // that very entry. Later calls then return at the next line.
  auto& strategy = Held().identifyDic[identifyType];
  if (strategy) return strategy;
  switch (identifyType) {
    case IdentifyType::IdCard:
      strategy = std::make_shared<IdCardIdentify>();
      break;
    case IdentifyType::Passport:
      strategy = std::make_shared<PassportIdentify>();
      break;
    case IdentifyType::EEP_HongKong_Macao:
      strategy = std::make_shared<EEP_HongKong_MacaoIdentify>();
      break;
    case IdentifyType::BirthDay:
      strategy = std::make_shared<BirthDayIdentify>();
      break;
    // The object is stored under the kind that was asked for, so its own IdentifyType() may differ
    // from its key.
    default:
      strategy = std::make_shared<OutseasIdentify>();
  }
  return strategy;
}

Task<RealNameResult> IdCardIdentify::Identify(std::string name, std::string id) {
  if (IsNameRefused(name)) co_return RealNameResult{false, BadName("realname/set_real_name_fail_account_format_err")};
  std::string failReason;
  // Name and form are checked first, so a malformed card never costs a server call. The detailed
  // reason is dropped here and the player gets one fixed text.
  if (!RealNameSundry::CheckIdCardForm(id, failReason)) co_return RealNameResult{false, BadNumber()};

  const auto [accountFrom, accountId] = RealNameSundry::AccountId();
  // Shared with the callback, which may run after this frame has gone on.
  auto failure = std::make_shared<std::optional<RealNameResult>>();
  // The current record is handed over for the agent to fill, so this checker does not write it
  // through AcceptLocally.
  const RealNameResult result = co_await IAgentPort::Current()->SetOrvalisRealNameInfo(
      std::move(name), std::move(id), accountFrom, accountId, PlayerBirthNameData::Data(), false,
      [failure](const std::exception_ptr& error) { *failure = RealNameResult{false, expFunc(error)}; });
  // An error reported through the callback wins over the returned result; if none has been
  // reported, the agent's own result stands.
  co_return failure->value_or(result);
}

std::string IdCardIdentify::expFunc(const std::exception_ptr& error) {
  // A null exception pointer is logged with a fixed text instead of being formatted. The player's
  // text is the same whatever the cause.
  Log::LogHelper::Instance().LogError(error ? text::Format("{0}", error) : std::string("异常没有捕捉到"));
  return Term("realname/server_error", "无法连接到服务器，请稍后重试。");
}

Task<RealNameResult> BirthDayIdentify::Identify(std::string name, std::string id) {
  const auto [shape, birth] = ReadBirthDay(id);
  if (shape == BirthText::BadDate) {
    Log::LogHelper::Instance().Log(text::Format("BirthDayIdentify ex {0}", "The text is not a valid date."));
  }
  // A birth date equal to today passes: it stands for midnight, which is not later than now. Both
  // unreadable forms and a future date share one refusal text.
  if (shape != BirthText::Good || birth > RealNameSundry::Now()) co_return RealNameResult{false, BadBirth()};
  AcceptLocally(name, TimeUtil::Unix(birth));
  Log::LogHelper::Instance().Log("BirthDayIdentify accepted");
  co_return RealNameResult{true, SetSuccess()};
}

// Neither argument is read and no record is written, so success here leaves the stored name and
// birth as they were.
Task<RealNameResult> PassportIdentify::Identify(std::string, std::string) {
  co_return RealNameResult{true, Term("realname/set_real_name_success", "设置实名成功")};
}

Task<RealNameResult> EEP_HongKong_MacaoIdentify::Identify(std::string, std::string) {
  co_return RealNameResult{true, Term("realname/set_real_name_success", "设置实名成功")};
}

Task<RealNameResult> OutseasIdentify::Identify(std::string, std::string) {
  co_return RealNameResult{true, Term("realname/set_real_name_success", "设置实名成功")};
}

}  // namespace Orvalis::RealName::RealNameVerifyStrategy
