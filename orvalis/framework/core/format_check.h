#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/bytes.h"
#include "orvalis/base/crypto/legacy/string_hash.h"

namespace brinnet {

/// The program's 32-bit hash of texts, over their UTF-16 units, and of bytes.
using StringHash = Orvalis::crypto::StringHash;

/// Checks of what a player enters. Any thread. Lengths are counted in UTF-16 units, and a character beyond the basic
/// plane, which takes two, is never a word character.
class ORVALIS_API FormatCheck {
 public:
  /// 3 to 32 characters without white space.
  static bool CheckPasswd(std::string_view s);

  /// For "name" 3 to 32 word characters, "-", "." or "*", not digits alone; for "email" and "phone" an address and 6
  /// to 14 digits. Any other key gives false. A single final line feed is allowed after a value.
  static bool CheckBindValue(std::string_view key, std::string_view s);
};

/// Texts of items for the game, which it fills in itself.
class ORVALIS_API Format {
 public:
  struct Desc {
    int id = 0;
    std::string name;
    std::string desc;
  };
  struct MapEntry {
    std::string id;
    std::string desc;
  };

  /// Never filled here.
  static constexpr const std::map<int, Desc>* _weapon = nullptr;
  static constexpr const std::map<int, Desc>* _hero = nullptr;
  static constexpr const std::map<int, Desc>* _passiveSkill = nullptr;
  static constexpr const std::map<int, Desc>* _armor = nullptr;
  static constexpr const std::map<int, Desc>* _weaponUnit = nullptr;
  static constexpr const std::map<int, Desc>* _potion = nullptr;

  /// Empty, whatever they are given.
  static std::string Gun(int /*typ*/, std::span<const std::string> /*args*/) { return {}; }
  static std::string Hero(int /*typ*/, std::span<const std::string> /*args*/) { return {}; }
  static std::string Buff(int /*typ*/, std::span<const std::string> /*args*/) { return {}; }
};

}  // namespace brinnet
