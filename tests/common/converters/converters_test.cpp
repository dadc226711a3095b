/*
 * Checks two JSON converters working together: one writes 64-bit integers as texts, the other
 * writes map keys as enum names or numbers. Wallet has members that they handle and similar ones
 * that they leave alone. The tests write and read it back, fill an existing object, and check the
 * message for bad or repeated keys.
 */
#include <gtest/gtest.h>

#include <map>

#include "orvalis/base/json/json.h"
#include "orvalis/common/converters/long_to_string_converter.h"
#include "orvalis/common/converters/numeric_dictionary_converter.h"

namespace Orvalis::Services::Core {
namespace {

ORVALIS_ENUM(Coin, int, Gold = 1, Silver = 2);

struct Wallet {
  // Only plain signed 64-bit values become texts, also inside a map; the optional and the unsigned
  // one stay numbers.
  std::int64_t Uid = 0;
  std::optional<std::int64_t> Parent;
  std::uint64_t Flags = 0;
  OrderedMap<Coin, std::int64_t> Coins;
  std::optional<std::map<std::int8_t, int>> Slots;

  bool operator==(const Wallet&) const = default;
  static constexpr auto kFields = std::tuple{json::Field("uid", &Wallet::Uid), json::Field("parent", &Wallet::Parent),
                                             json::Field("flags", &Wallet::Flags), json::Field("coins", &Wallet::Coins),
                                             json::Field("slots", &Wallet::Slots)};
};

json::Settings Both() {
  json::Settings settings;
  settings.Converters = {std::make_shared<LongToStringConverter>(), std::make_shared<NumericDictionaryConverter>()};
  return settings;
}

TEST(Converters, CarryLongsAsTextsAndKeysAsNames) {
  // The first number is 2^53 + 1, which a double cannot hold. Coin 7 has no name, so its key is
  // written as a number.
  const Wallet wallet{9007199254740993, {}, 5, {{Coin::Silver, -1}, {Coin(7), 2}}, {{{1, 3}, {20, 4}}}};
  const std::string text = json::Write(wallet, Both());
  EXPECT_EQ(text, R"({"uid":"9007199254740993","parent":null,"flags":5,"coins":{"Silver":"-1","7":"2"},)"
                  R"("slots":{"1":3,"20":4}})");
  EXPECT_EQ(json::Read<Wallet>(text, Both()), wallet);
  EXPECT_EQ(json::Write(Wallet{.Uid = 1, .Parent = 2}, Both()),
            R"({"uid":"1","parent":2,"flags":0,"coins":{},"slots":null})");
}

TEST(Converters, ReadLenientKeysIntoAFreshMap) {
  Wallet wallet{.Parent = {}, .Coins = {{Coin(7), 2}}, .Slots = {{{1, 3}}}};
  // Names match in any letter case, and numeric keys may have spaces and a plus sign. Both maps
  // are replaced, so coin 7 and slot 1 vanish, while absent members keep their values.
  json::Fill(json::Parse(R"({"uid":4,"coins":{"gOLD":1,"2":"5"},"slots":{" +2 ":9}})"), wallet, Both());
  EXPECT_EQ(wallet, (Wallet{4, {}, 0, {{Coin::Gold, 1}, {Coin::Silver, 5}}, {{{2, 9}}}}));
  // Null empties the coins, but leaves the optional slots without a map.
  json::Fill(json::Parse(R"({"uid":0,"coins":null,"slots":null})"), wallet, Both());
  EXPECT_EQ(wallet, Wallet());
}

TEST(Converters, NameTheMemberThatIsNoKeyOrRepeatsOne) {
  // Keys are signed char, so 128 is one too many. "01" and "gold" repeat a key already read under
  // another spelling. The flag tells whether the error carries a cause.
  const std::tuple<const char*, const char*, bool> cases[] = {
      {R"({"slots":{"x":1}})", "x into signed char", false}, {R"({"slots":{"128":1}})", "128 into signed char", false},
      {R"({"slots":{"1":1,"01":2}})", "01", true},           {R"({"coins":{"Tin":1}})", "Tin", true},
      {R"({"coins":{"Gold":1,"gold":2}})", "gold", true},
  };
  for (const auto& [text, ending, hasCause] : cases) {
    try {
      json::Read<Wallet>(text, Both());
      ADD_FAILURE() << text;
    } catch (const json::Error& error) {
      EXPECT_EQ(error.Message(), std::string("failed to parse json property ") + ending);
      EXPECT_EQ(error.Cause() != nullptr, hasCause) << text;
    }
  }
}

}  // namespace
}  // namespace Orvalis::Services::Core
