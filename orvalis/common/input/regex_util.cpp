/*
 * Checks what the player types: phone numbers, emails, six-number input and passwords. The first
 * three must match a pattern as a whole, while each `ValidatePassword` tests its rules in order
 * and answers with the message of the first one broken, from its own family's texts. The order of
 * the tests therefore decides what the player is told.
 */
#include "orvalis/common/input/regex_util.h"

#include <algorithm>

#include "orvalis/base/text/ascii.h"
#include "orvalis/base/text/regex.h"
#include "orvalis/base/text/strings.h"
#include "orvalis/base/text/unicode.h"
#include "orvalis/common/localization/account_localization.h"
#include "orvalis/common/localization/localization.h"

namespace Orvalis {
namespace {

using Common::PasswordCheck;

constexpr std::size_t kLongestPassword = 32;
constexpr std::string_view kBlankKey = "cloudsave/password_cannot_contain_blank";
constexpr std::string_view kTooLongKey = "cloudsave/pass_long";
constexpr std::string_view kTooLongText = "密码长度过长，不能超过32位";

bool HasAnyOf(std::string_view password, std::string_view characters) {
  return password.find_first_of(characters) != std::string_view::npos;
}

bool HasBetween(std::string_view password, char first, char last) {
  return std::ranges::any_of(password, [=](char c) { return c >= first && c <= last; });
}

bool HasDigit(std::string_view password) { return std::ranges::any_of(password, text::IsAsciiDigit); }
bool HasLetter(std::string_view password) { return std::ranges::any_of(password, text::IsAsciiLetter); }

bool MixesTwoClasses(std::string_view password) {
  constexpr std::string_view kSymbols = "`~!@#$%^&*()_+=[{]};:<>|./?,-";
  // Each test adds 0 or 1: "abc123" scores 2 and passes, "abcdef" scores 1 and does not.
  return HasDigit(password) + HasLetter(password) + HasAnyOf(password, kSymbols) >= 2;
}

bool IsComplex(std::string_view password) {
  // Unlike `kSymbols` above, this set also holds both quotation marks, so the two validators do
  // not agree on what a symbol is.
  constexpr std::string_view kSpecial = R"(!@#$%^&*"'()+,-./:;<=>?[]_`{|}~)";
  // Both cases are required, with a digit or a special character besides: "Abcdefg1" passes,
  // "abcdefg1" does not.
  return HasBetween(password, 'a', 'z') && HasBetween(password, 'A', 'Z') &&
         (HasDigit(password) || HasAnyOf(password, kSpecial));
}

template <class Localization>
PasswordCheck Refuse(std::string_view key, std::string_view defaultStr) {
  return {false, Localization::Instance().GetNetLocalization(key, defaultStr)};
}

}  // namespace

bool Common::InputChecks::IsPhoneNumber(std::string_view phoneNumber) {
  // Built at the first call and then reused; the language makes that initialisation thread-safe.
  static const text::Regex pattern(PhoneNumberRegex);
  // The pattern alone would take a comma for the second digit.
  return pattern.MatchesWhole(phoneNumber) && std::ranges::all_of(phoneNumber, text::IsAsciiDigit);
}

bool Common::InputChecks::IsEmail(std::string_view email) {
  static const text::Regex pattern(EmailRegex);
  return pattern.MatchesWhole(email);
}

bool Common::InputChecks::IsSixNumber(std::string_view number) {
  static const text::Regex pattern(SixNumberRegex);
  return pattern.MatchesWhole(number);
}

std::string Common::InputChecks::EmailToLowerCase(std::string_view email) {
  const std::size_t at = email.rfind('@');
  if (at == std::string_view::npos || at == 0) return std::string(email);
  return std::string(email.substr(0, at)) + text::ToLower(email.substr(at));
}

PasswordCheck Utils::RegexUtil::ValidatePassword(std::string_view password) {
  constexpr std::size_t kShortest = 6;
  constexpr std::string_view kBlankText = "密码不可包含空格";
  constexpr auto refuse = Refuse<Localize::Localization>;
  // Counts UTF-16 units, not bytes: a common Chinese character is 1 although it takes three bytes
  // in UTF-8, and most emoji are 2.
  const std::size_t length = text::Utf16Length(password);

  // Comes before the length tests, so "a b" is refused for its space and not for being short.
  if (text::IsBlank(password) || text::Contains(password, " ")) return refuse(kBlankKey, kBlankText);
  if (length < kShortest) return refuse("cloudsave/pass_short", "密码长度过短，至少需要6位");
  if (length > kLongestPassword) return refuse(kTooLongKey, kTooLongText);
  // Comes after the length tests, so a short password with a line break is told of its length
  // first.
  if (text::Contains(password, "\n")) return refuse(kBlankKey, kBlankText);
  if (MixesTwoClasses(password)) return {};
  return refuse("cloudsave/password_content_rule", "密码请包含数字，字母，符号至少2种以上元素");
}

PasswordCheck Services::Accounts::Utils::RegexUtil::ValidatePassword(std::string_view userInput,
                                                                     bool useComplexPasswordCheck) {
  constexpr std::size_t kShortest = 8;
  constexpr auto refuse = Refuse<Accounts::Localize::Localization>;
  const std::size_t length = text::Utf16Length(userInput);

  if (useComplexPasswordCheck) {
    // Length and content share one message here, and it wins over the blank rule: "Ab 1" gets this
    // answer, while "Abcdef 1" passes here and is refused at the end.
    if (length < kShortest || !IsComplex(userInput)) {
      return refuse("account/password_special_invalid", "密码不少于八个字符，必须包含大小写字母，并包含数字或特殊字符");
    }
  } else if (length < kShortest || !HasLetter(userInput) || !HasDigit(userInput)) {
    return refuse("account/password_len_invalid", "密码不少于八个字符，必须包含字母和数字");
  }
  if (length > kLongestPassword) return refuse(kTooLongKey, kTooLongText);
  // Works on code points, since white space beyond ASCII takes several bytes and a test of single
  // bytes would miss it.
  if (std::ranges::none_of(text::ToCodePoints(userInput), text::IsWhiteSpace)) return {};
  return refuse(kBlankKey, "密码格式错误，请确保密码中不含空格");
}

}  // namespace Orvalis
