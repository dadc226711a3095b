#pragma once

#include <string>
#include <string_view>

#include "orvalis/base/api.h"

namespace Orvalis::Common {

struct ORVALIS_API PasswordCheck {
  bool IsValid = true;
  /// The localized reason; empty for a valid password.
  std::string ErrorMessage;
};

/// Checks of what players type into account forms. A pattern must match the whole text. Safe from any thread.
class ORVALIS_API InputChecks {
 public:
  static constexpr std::string_view PhoneNumberRegex = "^[1][0,1,2,3,4,5,6,7,8,9][0-9]{9}$";
  static constexpr std::string_view EmailRegex =
      R"(^([\w-\.]+)@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.)|(([\w-]+\.)+))([a-zA-Z]{2,4}|[0-9]{1,3})(\]?)$)";
  static constexpr std::string_view SixNumberRegex = "^[0-9]{6}$";

  /// Eleven digits, the first a 1.
  static bool IsPhoneNumber(std::string_view phoneNumber);

  /// The top-level domain has two to four letters.
  static bool IsEmail(std::string_view email);
  static bool IsSixNumber(std::string_view number);

  /// Lowers the ASCII letters after the last "@", unless that is the first character.
  static std::string EmailToLowerCase(std::string_view email);
};

}  // namespace Orvalis::Common

namespace Orvalis::Utils {

class ORVALIS_API RegexUtil : public Common::InputChecks {
 public:
  /// 6 to 32 UTF-16 units without a space or line feed, and two of: digits, letters, symbols. Names the first failure.
  static Common::PasswordCheck ValidatePassword(std::string_view password);
};

}  // namespace Orvalis::Utils

namespace Orvalis::Services::Accounts::Utils {

class ORVALIS_API RegexUtil : public Common::InputChecks {
 public:
  /// No white space; 8 to 32 UTF-16 units; a letter and a digit or, under the distribution's complex rule, letters of
  /// both cases and a digit or symbol. Names the last of these that fails.
  static Common::PasswordCheck ValidatePassword(std::string_view userInput, bool useComplexPasswordCheck);
};

}  // namespace Orvalis::Services::Accounts::Utils
