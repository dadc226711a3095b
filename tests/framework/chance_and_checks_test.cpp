/*
 * Tests the weighted table, the seeded number source, the string hash and the field checks against
 * fixed inputs and results. Several expected values mark an edge: a share that is just reached, a
 * seed that wraps round, or a character that takes two UTF-16 units.
 */
#include <gmock/gmock.h>

#include "orvalis/framework/core/format_check.h"
#include "orvalis/framework/core/prob_table.h"
#include "orvalis/framework/core/pseudo_random.h"
#include "tests/support/test_engine.h"

namespace brinnet {
namespace {

using namespace Orvalis;
using testing::ElementsAre;

TEST(Chances, ATableGivesTheFirstKeyWhoseShareReachesTheNumber) {
  // Shares of 1 and 3 become running sums of 0.25 and 1. A number equal to a sum still picks that
  // key, so 0.25 gives A; 1.5 lies past the last sum and gives the default key.
  const ProbTable<std::string> table({{"A", 1}, {"B", 3}});
  const std::pair<float, std::string> picks[] = {{0.25f, "A"}, {0.2500001f, "B"}, {0, "A"}, {1, "B"}, {1.5f, ""}};
  for (const auto& [val, key] : picks) EXPECT_EQ(table.GetByProb(val), key) << val;

  const ProbTable<std::string> zeroFirst({{"A", 0}, {"B", 2}});
  EXPECT_EQ(zeroFirst.GetByProb(0), "A");
  EXPECT_EQ(zeroFirst.GetByProb(1e-7f), "B");
  EXPECT_EQ(ProbTable<int>({}).GetByProb(0), 0);
  // Dividing by a total of 0 gives NaN, and comparisons with NaN are false, so no key is picked
  // and the default 0 comes back instead of 5.
  EXPECT_EQ(ProbTable<int>({{5, 0}, {6, 0}}).GetByProb(0), 0) << "shares that are no numbers reach nothing";

  KeyProb<char>::List list{std::make_shared<KeyProb<char>>('X', 2), std::make_shared<KeyProb<char>>('Y', 2)};
  const auto first = list[0];
  // Works in place and returns the same list: 2 and 2 become 0.5 and 1. The entry held in first
  // shows the change because it is shared with the list.
  EXPECT_EQ(&KeyProb<char>::ToAdditive(list), &list);
  EXPECT_EQ(first->prob, 0.5f);
  EXPECT_EQ(list[1]->prob, 1);
}

TEST(Chances, TheSourceFollowsItsSeed) {
  test::TestEngine engine;
  const auto random = SceneObject::Create("Dice")->AddComponent<PseudoRandom>();
  std::vector<std::uint32_t> drawn;
  for (int i = 0; i < 5; ++i) drawn.push_back(random->rand());
  // Each result is the seed for the next draw. From 0: 2531011 >> 16 = 38; from 38: (38 * 214013 +
  // 2531011) >> 16 = 162.
  EXPECT_THAT(drawn, ElementsAre(38, 162, 567, 1890, 6210));
  random->srand(1);
  EXPECT_EQ(random->rand(), 41u);
  EXPECT_EQ(random->rand(), 172u);

  random->srand(0);
  EXPECT_EQ(random->Range(0, 1), 38.0f / 162.0f);
  EXPECT_EQ(random->rand(), 567u) << "two draws were taken";
  // 28910 is a seed that yields itself, so both draws are equal and their quotient is exactly 1:
  // Range can reach its upper end.
  random->srand(28910);
  EXPECT_EQ(random->Range(0, 1), 1);
  EXPECT_EQ(random->rand(), 28910u);
  random->srand(4294967295u);
  // The product wraps modulo 2^32, as unsigned arithmetic does, and the result is 35.
  EXPECT_EQ(random->rand(), ((4294967295u * 214013u + 2531011u) >> 16) & 0x7FFF);
  EXPECT_LT(random->rand(), 32768u);
}

TEST(Hash, TakesTheLowByteOfEachUnit) {
  EXPECT_EQ(StringHash::Hash(std::string_view()), 0u);
  EXPECT_EQ(StringHash::Hash(ByteView()), 0u);
  EXPECT_EQ(StringHash::Hash("abc"), 0xF5D3E796u);
  EXPECT_EQ(StringHash::Hash(AsBytes(std::string_view("abc"))), 0xF5D3E796u);
  // This character is U+4E2D; its low byte 2D is the code of "-", so the two texts share one hash.
  EXPECT_EQ(StringHash::Hash("中"), 0xA9EE3033u);
  EXPECT_EQ(StringHash::Hash("-"), 0xA9EE3033u);
}

std::string Repeated(std::string_view text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

TEST(FieldChecks, NamesAddressesPhonesAndPasswords) {
  // Keys are matched exactly, so "Name" and "mail" accept nothing. One newline at the end of a
  // name passes, two do not. The long name has 33 characters, one more than the longest password
  // allowed below.
  const std::tuple<std::string_view, std::string_view, bool> cases[] = {
      {"name", "12345", false},
      {"name", "ab1", true},
      {"name", "ab", false},
      {"name", std::string_view("abcdefghijklmnopqrstuvwxyz0123456"), false},
      {"name", "ab c", false},
      {"name", "a*b.c-d_e", true},
      {"name", "张三丰", true},
      {"name", "ab1\n", true},
      {"name", "ab1\n\n", false},
      {"phone", "12345", false},
      {"phone", "123456", true},
      {"phone", "123456789012345", false},
      {"phone", "+123456", false},
      {"email", "a@b", false},
      {"email", "a.b-c@d-e.f.g", true},
      {"Name", "ab1", false},
      {"mail", "a@b.c", false},
      {"name", "ab\U00020000", false},
      {"email", "a\U0001F600@b.c", false},
  };
  for (const auto& [key, value, accepted] : cases) {
    EXPECT_EQ(FormatCheck::CheckBindValue(key, value), accepted) << key << " " << value;
  }
  // Length counts UTF-16 units, from 3 to 32. An emoji takes two: two of them make 4 and pass, 16
  // make 32 and pass, 17 make 34 and fail.
  for (const auto& [password, accepted] : {std::pair<std::string, bool>{"ab", false},
                                           {"a b", false},
                                           {"a\tbc", false},
                                           {"abc", true},
                                           {std::string(32, 'x'), true},
                                           {std::string(33, 'x'), false},
                                           {"\U0001F600\U0001F600", true},
                                           {Repeated("\U0001F600", 16), true},
                                           {Repeated("\U0001F600", 17), false}}) {
    EXPECT_EQ(FormatCheck::CheckPasswd(password), accepted) << password;
  }
  EXPECT_EQ(Format::Gun(1, {}), "");
  EXPECT_EQ(Format::_weapon, nullptr);
}

}  // namespace
}  // namespace brinnet
