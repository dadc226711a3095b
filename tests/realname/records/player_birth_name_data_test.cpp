/*
 * Checks the store of identity records: which key a player's record has, when it reaches the file,
 * how age and player type follow from the birth time, and who may change it. Data() returns the
 * live record of the current key and creates it on first use, so tests change it in place through
 * the shared pointer. Such changes stay in memory until something saves the store, and names are
 * masked on the way to the file. The rules and the wrapper's uid choose the key, so switching
 * either one changes the record that later calls see.
 */
#include "orvalis/realname/records/player_birth_name_data.h"

#include <gmock/gmock.h>

#include "orvalis/base/io/file.h"
#include "orvalis/base/json/json.h"
#include "orvalis/common/time/time_util.h"
#include "orvalis/realname/records/real_name_sundry.h"
#include "tests/realname/real_name_fixture.h"

namespace Orvalis::test {
namespace {

using namespace testing;
using RealName::PlayerData::DataFrom;
using RealName::PlayerData::PlayerBirthNameData;
using RealName::PlayerData::PlayerType;
using RealName::Sundry::RealNameSundry;
using Utils::TimeUtil;

struct BirthRecords : Test {
  std::filesystem::path File() const { return PlayerBirthNameData::SaveFolder() / "PlayerBirthNameDatas.json"; }
  using Stored_t = OrderedMap<std::string, PlayerBirthNameData>;
  // Parses the file itself and not the store's memory, so it shows what a new launch would get.
  // The result is used without a check: the file must exist and hold complete records.
  Stored_t Stored() const { return *json::Read<Stored_t>(io::ReadTextFile(File())); }

  // Sets the two fields in memory and saves nothing. With a birth time other than INT64_MAX the
  // record counts as verified.
  static void Verify(const std::shared_ptr<PlayerBirthNameData>& record, DateTime birth, DataFrom from) {
    record->BirthUnix = TimeUtil::Unix(birth);
    record->DataFrom = from;
  }

  RealNameHub realName;
};

TEST_F(BirthRecords, AFirstUseStoresOneUnverifiedRecordAndLogsNothing) {
  EXPECT_EQ(PlayerBirthNameData::DataKey(), "official_dev-1");
  EXPECT_FALSE(PlayerBirthNameData::IsVerified());
  EXPECT_EQ(PlayerBirthNameData::RealAge(), 0);
  EXPECT_EQ(PlayerBirthNameData::PlayerType(), PlayerType::Visitor);
  EXPECT_FALSE(PlayerBirthNameData::IsAdult());
  EXPECT_EQ(File(), realName.FilesFolder() / "RealName/PlayerBirthNameData/PlayerBirthNameDatas.json");
  const auto stored = Stored();
  ASSERT_EQ(stored.size(), 1U);
  // INT64_MAX is the mark of a record without identity data; it is what makes the player a Visitor
  // and unverified.
  EXPECT_EQ(stored.at("official_dev-1").BirthUnix, INT64_MAX);
  // A missing file is the normal state of a first start, so it must not be reported as damage.
  EXPECT_THAT(realName.hub.Console().Lines(), IsEmpty());
}

TEST_F(BirthRecords, ANewKeyIsSavedAtOnceWhileReadsOnlyMarkItActive) {
  PlayerBirthNameData::Data();
  // A new uid means a new key, and the next Data() call creates and saves its record at once.
  realName.wrapper->SetUid("1001");
  const auto record = PlayerBirthNameData::Data();
  EXPECT_TRUE(Stored().contains("1001"));
  const std::string saved = io::ReadTextFile(File());

  // Moving the clock lets the second read set a new ActiveUnix. The record in memory takes it, but
  // the file stays byte for byte the same, so frequent reads cost no writes.
  realName.hub.Advance(1min);
  EXPECT_EQ(PlayerBirthNameData::Data(), record);
  EXPECT_EQ(record->ActiveUnix, TimeUtil::Unix(RealNameSundry::Now()));
  EXPECT_EQ(io::ReadTextFile(File()), saved);
  EXPECT_NE(PlayerBirthNameData::DeviceRealNameData(), record);

  // With one record for the device, the uid no longer counts: "1001" and the device itself lead to
  // the same record.
  realName.Rules().IsSavePlayerBirthSingle = true;
  EXPECT_EQ(PlayerBirthNameData::DataKey(), "DefaultPlayerBirthNameData_official_dev-1");
  EXPECT_EQ(PlayerBirthNameData::Data(), PlayerBirthNameData::DeviceRealNameData());
}

TEST_F(BirthRecords, AStartKeepsTheFifteenLatestAndMasksEveryName) {
  OrderedMap<std::string, std::shared_ptr<PlayerBirthNameData>> records;
  // 17 records are two more than the limit. p3 and p9 have the lowest active time, 100 against
  // 1000 or 1001, and lie in the middle, so dropping by position would take the wrong ones.
  for (int i = 0; i < 17; ++i) {
    auto record = std::make_shared<PlayerBirthNameData>();
    record->Name = "张三";
    record->ActiveUnix = i == 3 || i == 9 ? 100 : 1000 + (i % 2);
    record->OriginUnix = i == 0 ? 0 : 50;
    records.insert_or_assign("p" + std::to_string(i), record);
  }
  PlayerBirthNameData::SetAllData(std::move(records));
  PlayerBirthNameData::RemoveOldData();

  const auto stored = Stored();
  EXPECT_EQ(stored.size(), 15U);
  EXPECT_FALSE(stored.contains("p3"));
  EXPECT_FALSE(stored.contains("p9"));
  for (const auto& [key, record] : stored) EXPECT_EQ(record.Name, "***") << key;
  // Only p0 had no origin time. It gets the current one, while the 50 of the others stays.
  EXPECT_EQ(stored.at("p0").OriginUnix, TimeUtil::Unix(RealNameSundry::Now()));
  EXPECT_EQ(stored.at("p1").OriginUnix, 50);
  EXPECT_FALSE(io::ReadTextFile(File()).find("张三") != std::string::npos);
}

TEST_F(BirthRecords, ANameStaysInMemoryForTheRunAndIsNeverWritten) {
  const auto named = PlayerBirthNameData::Data();
  Verify(named, DateTime(1990, 1, 1), DataFrom::Channel);
  named->Name = "赵六";
  // The new key makes the next read save the whole store, and with it the named record. That puts
  // the name through the writer without changing the copy in memory.
  realName.wrapper->SetUid("1001");
  PlayerBirthNameData::Data();

  EXPECT_EQ(named->Name, "赵六");
  EXPECT_THAT(io::ReadTextFile(File()), Not(HasSubstr("赵六")));
  const auto stored = Stored();
  EXPECT_EQ(stored.at("official_dev-1").Name, "***");
  EXPECT_EQ(stored.at("official_dev-1").BirthUnix, named->BirthUnix);
  // An empty name stays empty and isn't masked, so the file still shows which records had a name.
  EXPECT_EQ(stored.at("1001").Name, "");

  realName.Restart();
  // The real name is gone after a restart, but the birth time was saved, so the player stays
  // verified.
  EXPECT_EQ(PlayerBirthNameData::DeviceRealNameData()->Name, "***");
  EXPECT_TRUE(PlayerBirthNameData::DeviceRealNameData()->GetIsVerified());
}

TEST_F(BirthRecords, TheLargestAgeSeenStaysWithTheDevice) {
  // On 4 March 2024 someone born on 1 January 1990 is 34. This age is seen before the uid changes,
  // so that the device has a larger age to remember.
  Verify(PlayerBirthNameData::Data(), DateTime(1990, 1, 1), DataFrom::OrvalisServer);
  EXPECT_TRUE(PlayerBirthNameData::IsAdult());

  realName.wrapper->SetUid("child");
  Verify(PlayerBirthNameData::Data(), DateTime(2012, 1, 1), DataFrom::Local);
  // RealAge and the record's own GetIsAdult use the child's birth time and say 12, while Age and
  // PlayerType take the device's largest age, 34. Callers have to choose the one they mean.
  EXPECT_EQ(PlayerBirthNameData::RealAge(), 12);
  EXPECT_EQ(PlayerBirthNameData::Age(), 34);
  EXPECT_EQ(PlayerBirthNameData::PlayerType(), PlayerType::Adult);
  EXPECT_FALSE(PlayerBirthNameData::Data()->GetIsAdult());

  realName.Rules().UseMaxCacheAge = false;
  EXPECT_EQ(PlayerBirthNameData::Age(), 12);
  EXPECT_EQ(PlayerBirthNameData::PlayerType(), PlayerType::Children);
}

TEST_F(BirthRecords, ABirthTimeThatNamesNoDateCountsAsTheYoungest) {
  // This mark differs from INT64_MAX: the identity was accepted, but no date came with it. The
  // player is verified, yet gets age 0 and so the strictest type instead of Visitor.
  PlayerBirthNameData::Data()->BirthUnix = RealNameSundry::kNoBirthUnix;
  EXPECT_TRUE(PlayerBirthNameData::IsVerified());
  EXPECT_EQ(PlayerBirthNameData::Age(), 0);
  EXPECT_EQ(PlayerBirthNameData::PlayerType(), PlayerType::Children);
}

TEST_F(BirthRecords, WhoMayChangeTheRecord) {
  auto& rules = realName.Rules();
  const auto record = PlayerBirthNameData::Data();
  // Otherwise the adults in the first rows would lend their age to the children in the last ones.
  realName.Rules().UseMaxCacheAge = false;
  EXPECT_TRUE(PlayerBirthNameData::CanChangeRealName());

  // While a check is pending, the rule alone decides, even for a record that could otherwise be
  // changed.
  record->PendingData.isPending = true;
  rules.CanPendingChangeRealName = false;
  EXPECT_FALSE(PlayerBirthNameData::CanChangeRealName());
  record->PendingData.isPending = false;

  // Reading the rows: an adult confirmed by the server needs both switches and a remaining change.
  // An adult whose data is only Local may change it with CanAdultChange off, and a child doesn't
  // need that switch either, but CanChange off stops the child too.
  const struct {
    DateTime Birth;
    DataFrom From;
    std::uint32_t Remain;
    bool CanChange, CanAdultChange, May;
  } cases[] = {
      {DateTime(1990, 1, 1), DataFrom::OrvalisServer, 1, true, false, false},
      {DateTime(1990, 1, 1), DataFrom::OrvalisServer, 1, true, true, true},
      {DateTime(1990, 1, 1), DataFrom::OrvalisServer, 1, false, true, false},
      {DateTime(1990, 1, 1), DataFrom::OrvalisServer, 0, true, true, false},
      {DateTime(1990, 1, 1), DataFrom::Local, 1, true, false, true},
      {DateTime(2012, 1, 1), DataFrom::OrvalisServer, 1, true, false, true},
      {DateTime(2012, 1, 1), DataFrom::OrvalisServer, 1, false, false, false},
  };
  for (const auto& row : cases) {
    Verify(record, row.Birth, row.From);
    record->RemainModifyTimes = row.Remain;
    rules.CanChangeRealName = row.CanChange;
    rules.CanAdultChangeRealName = row.CanAdultChange;
    EXPECT_EQ(PlayerBirthNameData::CanChangeRealName(), row.May)
        << row.Birth.Year() << " " << static_cast<int>(row.From) << " " << row.Remain << row.CanChange
        << row.CanAdultChange;
  }

  // With the channel as source its own switches decide: CanChangeRealName is still false from the
  // last row, yet the change is allowed. Opening the window isn't enough once the channel has
  // verified the player; that takes CanChannelChangeRealName as well.
  rules.RealNameInfoFrom = RealName::Config::RealNameInfoFrom::Channel;
  EXPECT_FALSE(PlayerBirthNameData::CanChangeRealName());
  rules.CanChannelPullRealNameWindow = true;
  EXPECT_TRUE(PlayerBirthNameData::CanChangeRealName());
  Verify(PlayerBirthNameData::Data(), DateTime(1990, 1, 1), DataFrom::Channel);
  EXPECT_FALSE(PlayerBirthNameData::CanChangeRealName());
  rules.CanChannelChangeRealName = true;
  EXPECT_TRUE(PlayerBirthNameData::CanChangeRealName());
}

TEST_F(BirthRecords, ClearingKeepsTheActiveTimeAndCopiesLeaveTimesAlone) {
  const auto record = PlayerBirthNameData::Data();
  Verify(record, DateTime(1990, 1, 1), DataFrom::Channel);
  record->Name = "李四";
  record->OriginUnix = 5;
  const auto copy = record->Clone();
  // A copy carries the identity but starts with both times at 0, so it can't pass for the stored
  // record's history.
  EXPECT_EQ(copy->ActiveUnix, 0);
  EXPECT_EQ(copy->OriginUnix, 0);
  EXPECT_EQ(copy->ToString(), "李四," + std::to_string(record->BirthUnix) + ",0,0,Channel,False,0");
  // ToString shows name and birth time in the clear, so log lines must use ToLogString, which
  // holds neither.
  EXPECT_THAT(record->ToLogString(), Not(AnyOf(HasSubstr("李四"), HasSubstr(std::to_string(record->BirthUnix)))));

  // The clock moves on so that the new origin time can be told from the 5 set above and from the
  // time of the first use.
  realName.hub.Advance(1h, 1min);
  const std::int64_t active = record->ActiveUnix;
  record->ClearData();
  EXPECT_FALSE(record->GetIsVerified());
  EXPECT_EQ(record->Name, "");
  EXPECT_EQ(record->ActiveUnix, active);
  EXPECT_EQ(record->OriginUnix, TimeUtil::Unix(RealNameSundry::Now()));
}

TEST_F(BirthRecords, AnUnreadableFileIsSetAsideAndAFreshStoreStarts) {
  // The JSON breaks off in the middle of a value, as after an interrupted write.
  io::ReplaceFile(File(), "{\"official_dev-1\": {\"BirthUnix\": tor");
  realName.Restart();
  EXPECT_FALSE(PlayerBirthNameData::IsVerified());
  EXPECT_THAT(realName.hub.Console().Errors(), SizeIs(1));
  EXPECT_EQ(io::ReadTextFile(std::filesystem::path(File()) += ".damaged"), "{\"official_dev-1\": {\"BirthUnix\": tor");
  EXPECT_EQ(Stored().size(), 1U);

  // One damaged again later is set aside beside the first.
  io::ReplaceFile(File(), "[");
  realName.Restart();
  EXPECT_FALSE(PlayerBirthNameData::IsVerified());
  EXPECT_EQ(io::ReadTextFile(std::filesystem::path(File()) += ".damaged"), "{\"official_dev-1\": {\"BirthUnix\": tor");
  EXPECT_EQ(io::ReadTextFile(std::filesystem::path(File()) += ".damaged-2"), "[");
}

// The birth time has marks of its own for no date; any other such time would overflow or throw at a later tick.
TEST_F(BirthRecords, AFileWithAnotherTimeThatNoCalendarHoldsIsSetAside) {
  // BirthUnix 0 is a real moment, the start of 1970 in UTC, so the files are refused for their
  // other time. One bad field sets the whole file aside, and the record before it isn't taken
  // over.
  const std::string files[] = {
      R"({"official_dev-1": {"BirthUnix": 0, "PendingData": {"Item1": true, "Item3": -9000000000000000000}}})",
      R"({"official_dev-1": {"BirthUnix": 0, "OriginUnix": 9000000000000000000}})",
  };
  for (std::size_t i = 0; i < std::size(files); ++i) {
    SCOPED_TRACE(files[i]);
    io::ReplaceFile(File(), files[i]);
    realName.Restart();
    EXPECT_FALSE(PlayerBirthNameData::IsVerified());
    EXPECT_FALSE(PlayerBirthNameData::IsPending());
    EXPECT_EQ(io::ReadTextFile(File().string() + (i == 0 ? ".damaged" : ".damaged-2")), files[i]);
  }
}

TEST_F(BirthRecords, ClearDeletesTheFileAndARestartReadsWhatWasSaved) {
  Verify(PlayerBirthNameData::Data(), DateTime(1990, 1, 1), DataFrom::Local);
  // Verify changed only the memory, so without this save the restart would find an unverified
  // record.
  PlayerBirthNameData::Save();
  realName.Restart();
  EXPECT_TRUE(PlayerBirthNameData::IsVerified());

  PlayerBirthNameData::Clear();
  // This check has to come before the next read, because IsVerified creates a fresh record and
  // writes the file again.
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_FALSE(PlayerBirthNameData::IsVerified());
  EXPECT_TRUE(std::filesystem::exists(File()));
}

}  // namespace
}  // namespace Orvalis::test
