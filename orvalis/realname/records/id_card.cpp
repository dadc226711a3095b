// The local form checks of mainland resident identity-card numbers.

#include <algorithm>
#include <array>
#include <optional>

#include "orvalis/base/text/number.h"
#include "orvalis/base/text/strings.h"
#include "orvalis/base/text/unicode.h"
#include "orvalis/common/log/log_helper.h"
#include "orvalis/common/time/time_util.h"
#include "orvalis/realname/records/real_name_sundry.h"

namespace Orvalis::RealName::Sundry {
namespace {

// The separators make sure that only the listed two-digit codes match.
constexpr std::string_view kProvinces =
    "11x22x35x44x53x12x23x36x45x54x13x31x37x46x61x14x32x41x50x62x15x33x42x51x63x21x34x43x52x64x65x71x81x82x91";
constexpr std::string_view kFormatError = "身份证格式错误";

void LogInfo(std::string_view line) { Log::LogHelper::Instance().Log(line); }

// The caller gets the same general reason for each failed test, and only the log line tells which
// one it was. Returning false lets a check refuse in a single statement.
bool Refuse(std::string_view logged, std::string& failReason) {
  LogInfo(logged);
  failReason = kFormatError;
  return false;
}

// The cast matters where `char` is signed: a byte such as 0xE8 would be negative there and pass as
// below 0x80.
bool IsAscii(std::string_view id) {
  return std::ranges::all_of(id, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Without the separators, 45 beside 54 would also match 55. A text such as "1x" does match across
// one, so the number test has to come first.
bool HasProvince(std::string_view id) { return kProvinces.find(id.substr(0, 2)) != std::string_view::npos; }

// Takes plain digits only, no sign or space. `BirthDate` passes at most four of them, so the value
// cannot overflow.
std::optional<int> Digits(std::string_view digits) {
  int value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

/// yyyyMMdd at `at`, or yyMMdd with the years 00 to 29 in this century and 30 to 99 in the last.
std::optional<DateTime> BirthDate(std::string_view id, std::size_t at, bool twoDigitYear) {
  const std::size_t yearDigits = twoDigitYear ? 2 : 4;
  // With `at` 6 this asks for 14 bytes with a four-digit year and 12 with a two-digit one, which
  // keeps the cuts below inside the text.
  if (id.size() < at + yearDigits + 4) return std::nullopt;
  auto year = Digits(id.substr(at, yearDigits));
  const auto month = Digits(id.substr(at + yearDigits, 2));
  const auto day = Digits(id.substr(at + yearDigits + 2, 2));
  if (!year || !month || !day) return std::nullopt;
  if (twoDigitYear) *year += *year < 30 ? 2000 : 1900;
  return DateTime::TryCreate(*year, *month, *day);
}

// Needs 17 ASCII digits, since each is read unchecked. The sum is at most 900, and its remainder
// by 11 picks the code: a sum of 167 leaves 2, which gives 'x'.
char CheckCharacter(std::string_view first17) {
  constexpr std::array<int, 17> kWeights = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
  constexpr std::string_view kCodes = "10x98765432";
  int sum = 0;
  for (std::size_t i = 0; i < kWeights.size(); ++i) sum += kWeights[i] * (first17[i] - '0');
  return kCodes[sum % 11];
}

}  // namespace

bool RealNameSundry::CheckIdCardForm(std::string_view id, std::string& failReason) {
  failReason.clear();
  // With the local check off, true says nothing about the form of the number.
  if (!NeedConfirmIdCardLocal()) return true;
  switch (text::Utf16Length(id)) {
    case 18:
      return CheckIDCard18(id, failReason);
    case 15:
      return CheckIDCard15(id, failReason);
    default:
      LogInfo("[实名认证]身份证长度错误");
      failReason = "身份证长度错误";
      return false;
  }
}

bool RealNameSundry::CheckIDCard18(std::string_view id, std::string& failReason) {
  failReason.clear();
  // Anything but ASCII fails the number test, so from here on a byte is a character.
  const auto first17 =
      IsAscii(id) && id.size() == 18 ? text::ParseNumber<std::int64_t>(id.substr(0, 17)) : std::nullopt;
  // The lower bound demands 17 digits without a leading zero, as a sign would leave room for only
  // 16. The second parse reads x as 0 and so covers the last character, which may be a digit or x.
  if (!first17 || *first17 < 10'000'000'000'000'000 ||
      !text::ParseNumber<std::int64_t>(text::Replace(text::Replace(id, "x", "0"), "X", "0"))) {
    return Refuse("[实名认证][18位身份证格式校验]不足17位或者含有非数字符号", failReason);
  }
  if (!HasProvince(id)) return Refuse("[实名认证][18位身份证格式校验]省份代码校验失败", failReason);
  if (!BirthDate(id, 6, false)) return Refuse("[实名认证][18位身份证格式校验]出生日期格式错误", failReason);
  const char last = id[17] == 'X' ? 'x' : id[17];
  if (CheckCharacter(id.substr(0, 17)) != last) {
    return Refuse("[实名认证][18位身份证格式校验]校验码校验错误", failReason);
  }
  return true;
}

bool RealNameSundry::CheckIDCard15(std::string_view id, std::string& failReason) {
  failReason.clear();
  const auto number = IsAscii(id) && id.size() == 15 ? text::ParseNumber<std::int64_t>(id) : std::nullopt;
  if (!number || *number < 100'000'000'000'000) {
    return Refuse("[实名认证][15位身份证格式校验]非全数字或者位数不足", failReason);
  }
  if (!HasProvince(id)) return Refuse("[实名认证][15位身份证格式校验]省份代码校验失败", failReason);
  if (!BirthDate(id, 6, true)) return Refuse("[实名认证][15位身份证格式校验]出生日期格式错误", failReason);
  return true;
}

std::pair<bool, std::int64_t> RealNameSundry::GetIDCardBirthUnix(std::string_view id) {
  std::string failReason;
  if (!CheckIdCardForm(id, failReason)) return {false, kNoBirthUnix};
  const std::size_t length = text::Utf16Length(id);
  // Reached only with the local check off, since the checks admit no other length. The number is
  // then accepted without a date.
  if (length != 18 && length != 15) return {true, kNoBirthUnix};
  // ASCII is tested again because the form may not have been checked, and `BirthDate` cuts by
  // bytes.
  const auto birth = IsAscii(id) ? BirthDate(id, 6, length == 15) : std::nullopt;
  if (!birth) return {false, kNoBirthUnix};
  return {true, Utils::TimeUtil::Unix(*birth)};
}

}  // namespace Orvalis::RealName::Sundry
