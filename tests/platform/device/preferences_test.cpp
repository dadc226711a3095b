/*
 * Checks that preferences and sealed values survive restarts, damaged files, full disks,
 * concurrent writers and processes killed during a save. The tests set values, save them, harm the
 * files and start again, then compare what is read and what the log reports. They rely on two
 * generations on disk: the file holds the last save and its ".previous" copy the one before, so
 * most of them save twice with different numbers to tell which was read. The first access after a
 * start loads the file, so damage must be in place before it.
 */
#include "orvalis/platform/device/preferences.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <thread>

#include "orvalis/base/io/file.h"
#include "orvalis/platform/device/protected_storage.h"
#include "tests/support/kill.h"
#include "tests/support/shell.h"
#include "tests/support/small_disk.h"
#include "tests/support/test_device.h"
#include "tests/support/test_engine.h"

namespace Orvalis::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

struct Preferences : testing::Test {
  std::string OnDisk() const { return io::ReadTextFileIfExists(file).value_or(""); }

  TestEngine engine;
  // Declared after the engine because the path is asked of the device, which must be installed by
  // then. The path stays the same across restarts.
  const fs::path file = preferences::FilePath();
};

TEST_F(Preferences, EveryValueSurvivesARestart) {
  // Each text serves as key and value. They cover characters an encoding might use itself, a zero
  // byte, bytes that are not UTF-8, and a line break followed by what looks like the checksum line
  // of the file.
  const std::string texts[] = {"", "密码 100%41+", "a\0b"s, "\xFF\xC0", "\r\nsha256 0\n"};
  const float floats[] = {0.1F, -3e38F, 1e-45F, std::numeric_limits<float>::infinity()};
  for (const std::string& text : texts) preferences::SetString(text, text);
  // The key is the position in the array, "0" to "3", found by subtracting addresses; this needs
  // the loop variable to be a reference.
  for (const float& number : floats) preferences::SetFloat(std::to_string(&number - floats), number);
  // Kept out of the array because NaN is not equal to itself and would fail the comparison below.
  preferences::SetFloat("nan", std::nanf(""));
  preferences::SetInt("sha256", INT32_MIN);

  // Nothing has called Save, so the end of the run must write the values.
  engine.Restart();
  for (const std::string& text : texts) EXPECT_EQ(preferences::GetString(text, "absent"), text);
  for (const float& number : floats) EXPECT_EQ(preferences::GetFloat(std::to_string(&number - floats)), number);
  EXPECT_TRUE(std::isnan(preferences::GetFloat("nan")));
  EXPECT_EQ(preferences::GetInt("sha256"), INT32_MIN);
  EXPECT_THAT(engine.Console().Errors(), IsEmpty());
}

TEST_F(Preferences, AKeyHasOneKindAndDeletionsLast) {
  preferences::SetInt("level", 3);
  preferences::SetString("level", "three");
  preferences::SetInt("coins", 9);
  // The text has replaced the number under that key, so asking for a number gives the fallback.
  // The next line shows that a whole number is not converted to a float either.
  EXPECT_EQ(preferences::GetInt("level", -1), -1);
  EXPECT_EQ(preferences::GetFloat("coins", -1), -1);

  engine.Restart();
  // Made in a run that has read the value from disk, and checked in the next, so the deletion
  // itself must have been written.
  preferences::Delete("level");
  engine.Restart();
  EXPECT_FALSE(preferences::Has("level"));
  EXPECT_TRUE(preferences::Has("coins"));
  preferences::DeleteAll();
  engine.Restart();
  EXPECT_FALSE(preferences::Has("coins"));
}

// Sets a value in each of the last callbacks a component gets. They reach the disk only if the
// flush comes after the callbacks.
struct LastWords : Component {
  void OnPause(bool) override { preferences::SetInt("paused", 1); }
  void OnQuit() override { preferences::SetInt("quit", 1); }
  void OnDestroy() override { preferences::SetInt("destroyed", 1); }
};

TEST_F(Preferences, AreFlushedOnPauseOnQuitAndAtTheEnd) {
  SceneObject::Create()->AddComponent<LastWords>();
  engine->SetPaused(true);
  EXPECT_THAT(OnDisk(), HasSubstr("int paused 1"));
  engine->Quit();
  EXPECT_THAT(OnDisk(), HasSubstr("int quit 1"));
  engine.Restart();
  EXPECT_THAT(OnDisk(), HasSubstr("int destroyed 1"));
}

TEST_F(Preferences, ADamagedFileIsSetAsideAndReported) {
  preferences::SetInt("coins", 100);
  preferences::Save();
  const std::string good = OnDisk();
  std::string flipped = good;
  // Turns 100 into 900, which is still a valid number, so the checksum has to reveal it.
  flipped[good.find("100")] = '9';
  // In turn: a changed digit, a file cut off before its checksum, a line added after it, and an
  // empty file, which must not pass for a first start. The suffix counts up because earlier
  // damaged files are kept.
  const std::pair<std::string, std::string> cases[] = {{flipped, ".damaged"},
                                                       {good.substr(0, good.find("sha256")), ".damaged-2"},
                                                       {good + "int coins 5\n", ".damaged-3"},
                                                       {"", ".damaged-4"}};

  for (const auto& [content, suffix] : cases) {
    SCOPED_TRACE(suffix);
    engine.Restart();
    engine.Console().Clear();
    // Written after the restart, because the end of the previous run may save, and before the
    // first read, which loads the file.
    io::ReplaceFile(file, content);
    // Sets a preference in answer to the report of the damage, so reporting must allow the store
    // to be used again from a handler. The single expected error shows that this does not report
    // twice.
    console::OnLine() += [](auto...) { preferences::SetInt("logged", 1); };

    EXPECT_FALSE(preferences::Has("coins"));
    preferences::Save();
    EXPECT_THAT(engine.Console().Errors(), ElementsAre(testing::EndsWith(suffix)));
  }
  for (const auto& [content, suffix] : cases) EXPECT_EQ(io::ReadTextFile(file.string() + suffix), content);
}

// The guest id is sealed, and all that a guest has to sign in again.
TEST_F(Preferences, AFlippedByteLosesOnlyTheLastSave) {
  // Leaves coins 100 in the copy and coins 250 with a name in the file, so the values read later
  // tell which of the two was used.
  const auto saveTwice = [] {
    protected_storage::Set("GUEST_ID#store#demo", "guest-7");
    preferences::SetInt("coins", 100);
    preferences::Save();
    preferences::SetInt("coins", 250);
    preferences::SetString("name", "Zoë");
    preferences::Save();
  };
  // In the heading, a value and the checksum.
  for (const std::string_view before : {"orvalis-preferences ", "int coins ", "sha256 "}) {
    SCOPED_TRACE(before);
    saveTwice();
    std::string flipped = OnDisk();
    // Flips the lowest bit of the first character after the marker. In the value, "250" becomes
    // "350", which reads well but no longer fits the checksum.
    flipped[flipped.find(before) + before.size()] ^= 1;
    // Nothing has changed since the save, so the restart below does not write over the damage.
    io::ReplaceFile(file, flipped);
    engine.Restart();
    engine.Console().Clear();

    EXPECT_EQ(protected_storage::Get("GUEST_ID#store#demo"), "guest-7");
    EXPECT_EQ(preferences::GetInt("coins"), 100);
    EXPECT_FALSE(preferences::Has("name"));
    EXPECT_THAT(engine.Console().Errors(), ElementsAre(AllOf(HasSubstr("set aside"), HasSubstr("save before"))));
    // Without this, the name would still be there at the first save of the next round and so get
    // into its copy.
    preferences::DeleteAll();
  }
}

// Damage must bring back neither a session that was signed out nor a secret in the clear that has been sealed since.
TEST_F(Preferences, TheCopyKeepsNeitherADeletedValueNorOneSealedSince) {
  const struct {
    const char* Change;
    std::function<void()> Make;
    std::optional<std::string> Session;
    bool CoinsStay;
  } cases[] = {
      {"deleted", [] { preferences::Delete("session"); }, std::nullopt, true},
      {"cleared", [] { preferences::DeleteAll(); }, std::nullopt, false},
      {"sealed", [] { protected_storage::Set("session", "token"); }, "token", true},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Change);
    preferences::SetString("session", "token");
    preferences::SetInt("coins", 100);
    preferences::Save();
    row.Make();
    preferences::Save();
    // Makes the next start read the copy, which is where an old value could return from.
    io::ReplaceFile(file, "damaged");
    engine.Restart();

    EXPECT_EQ(protected_storage::Get("session"), row.Session);
    EXPECT_EQ(preferences::Has("coins"), row.CoinsStay);
    // Get also returns values stored in the clear, so for the sealed row the check above cannot
    // tell the two apart. This one can.
    EXPECT_THAT(io::ReadTextFile(file.string() + ".previous"), Not(HasSubstr("token")));
  }
}

// A sign-out must hold where no save can write a new file: neither the file nor its copy may bring the value back.
TEST_F(Preferences, AForgottenValueStaysForgottenOnAFullDiskAndTakesNothingElse) {
  SmallDisk disk(file.parent_path());
  // The small disk cannot be set up on some systems; its refusal then becomes the reason for
  // skipping.
  if (!disk.Refusal().empty()) GTEST_SKIP() << disk.Refusal();
  protected_storage::Set("session", "token");
  // Two saves put the session in both the file, with coins 2, and the copy, with coins 1.
  for (const int coins : {1, 2}) {
    preferences::SetInt("coins", coins);
    preferences::Save();
  }
  // Never saved: after the restart 2 must be read, since forgetting writes none of the other
  // pending changes to the full disk.
  preferences::SetInt("coins", 3);

  disk.Fill();
  // No new file can be written now, so the value is struck out in the files that exist, and the
  // log says so.
  preferences::Forget("session");
  EXPECT_FALSE(preferences::Has("session"));
  EXPECT_THAT(engine.Console().Errors(), ElementsAre(HasSubstr("struck")));
  engine.Restart();
  EXPECT_EQ(protected_storage::Get("session"), std::nullopt);
  EXPECT_EQ(preferences::GetInt("coins"), 2) << "Only the last save's values are on the disk.";

  disk.Free();
  // With the file unreadable the copy is used, which proves that the session was struck there too.
  io::ReplaceFile(file, "damaged");
  engine.Restart();
  EXPECT_EQ(protected_storage::Get("session"), std::nullopt);
  EXPECT_EQ(preferences::GetInt("coins"), 1);
}

TEST_F(Preferences, AMissingFileIsReadFromItsCopyAndADamagedCopyIsSetAsideToo) {
  const fs::path copy = file.string() + ".previous";
  const auto saveTwice = [] {
    preferences::SetInt("coins", 100);
    preferences::Save();
    preferences::SetInt("coins", 250);
    preferences::Save();
  };
  struct Case {
    bool FileThere;
    bool CopyGood;
    int Coins;
    std::string Report;
  };
  // The expected 0 is what GetInt gives for an absent key. The last row ends in "-2" because the
  // row before it has already set a copy aside under the plain suffix.
  const Case cases[] = {
      {false, true, 100, "were missing; those of the save before were read from " + copy.string()},
      {false, false, 0,
       "were missing; their previous copy was damaged, and has been set aside as " + copy.string() + ".damaged"},
      {true, false, 0,
       "their previous copy was damaged too, and has been set aside as " + copy.string() + ".damaged-2"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.Report);
    saveTwice();
    if (row.FileThere) {
      io::ReplaceFile(file, "damaged");
    } else {
      fs::remove(file);
    }
    if (!row.CopyGood) io::ReplaceFile(copy, "damaged");
    engine.Restart();
    // The report comes with the first read below, so clearing here drops only older lines.
    engine.Console().Clear();

    EXPECT_EQ(preferences::GetInt("coins"), row.Coins);
    EXPECT_THAT(engine.Console().Errors(), ElementsAre(HasSubstr(row.Report)));
    preferences::DeleteAll();
  }
}

TEST_F(Preferences, ADiskThatFailsLosesNothing) {
  // A directory in the file's place makes both reading and replacing it fail.
  fs::create_directory(file);
  // A file that cannot be read must throw and not count as empty, or a later save would replace
  // good values with nothing. The failure is not remembered: once the directory is gone, the next
  // call works.
  EXPECT_THROW(preferences::Has("coins"), io::IoError);
  fs::remove(file);
  preferences::SetInt("coins", 1);

  fs::create_directory(file);
  EXPECT_THROW(preferences::Save(), io::IoError);
  // Pausing saves too, but has no caller to receive the failure, so it goes to the log.
  engine->SetPaused(true);
  EXPECT_THAT(engine.Console().Errors(), ElementsAre(HasSubstr("IoError")));

  fs::remove(file);
  // The value outlived two failed saves in memory and is written now.
  preferences::Save();
  EXPECT_THAT(OnDisk(), HasSubstr("int coins 1"));
}

TEST_F(Preferences, WhatAThreadHasSavedIsOnTheDisk) {
  std::vector<std::jthread> writers;
  for (const std::string name : {"a", "b", "c", "d"}) {
    // The name is captured by value because the loop variable is gone before the thread ends. The
    // vector joins the threads at the end of the test, while the fixture they use still exists.
    writers.emplace_back([this, name] {
      for (int i = 0; i < 5; ++i) {
        protected_storage::Set("secret-" + name, name);
        preferences::SetInt(name, i);
        preferences::Save();
        // Each thread changes just its own keys, so its latest number must be in the file once its
        // Save returns, whichever thread did the writing.
        EXPECT_THAT(OnDisk(), HasSubstr("int " + name + " " + std::to_string(i)));
        EXPECT_EQ(protected_storage::Get("secret-" + name), name);
      }
    });
  }
}

TEST(KilledPreferences, AreTheOldOrTheNewWhereverTheSaveStops) {
  const TempFolder folder;
  const auto log = std::make_shared<ConsoleLog>();
  // Stands for one whole run of an application: the runtime ends on return, which also writes what
  // was set.
  const auto run = [&](const std::function<void()>& application) {
    const TestRuntime runtime;
    InstallDevice(folder.Path(), log);
    application();
  };
  const auto store = [](const char* value) {
    preferences::SetString("first", value);
    preferences::SetString("second", value);
  };

  std::set<std::string> survivors;
  // Each round lets the child get one stop further into the save before killing it, until a round
  // in which it finishes. So the save is interrupted at every stop in turn.
  for (int stops = 0;; ++stops) {
    run([&] { store("old"); });
    const Ending ending = KillAfter(stops, [&](const auto& begin) {
      run([&] {
        store("new");
        // Counting starts here, so the start of the runtime and the setting of values use up no
        // stops.
        begin();
        preferences::Save();
        // Leaves without running destructors. The end of the runtime would otherwise save as well,
        // and the kills would no longer concern the one save above.
        _exit(0);
      });
    });
    if (ending == Ending::CannotTrace) GTEST_SKIP() << "This system does not let a process trace its child.";
    if (ending == Ending::Finished) break;
    run([&] { survivors.insert(preferences::GetString("first") + " " + preferences::GetString("second")); });
  }
  // Two values are stored so that a mixture such as "new old" would show. Both outcomes must
  // occur, which proves that kills fell on either side of the moment the new file took effect.
  EXPECT_THAT(survivors, ElementsAre("new new", "old old"));
  EXPECT_THAT(log->Errors(), IsEmpty());
}

// Damage after the kill then loses at most the last save that ended: the copy holds the one before it.
TEST(KilledPreferences, LeaveAGoodCopyWhereverTheSaveStops) {
  const auto log = std::make_shared<ConsoleLog>();
  const auto run = [&](const TempFolder& folder, const std::function<void()>& application) {
    const TestRuntime runtime;
    InstallDevice(folder.Path(), log);
    application();
  };
  const auto store = [](const char* value) {
    preferences::SetString("first", value);
    preferences::SetString("second", value);
  };
  const auto read = [&](const TempFolder& folder) {
    std::string values;
    run(folder, [&] { values = preferences::GetString("first") + " " + preferences::GetString("second"); });
    return values;
  };

  std::set<std::string> outcomes;
  for (int stops = 0;; ++stops) {
    // A new folder for each round, since the damage done below would otherwise carry over.
    const TempFolder folder;
    fs::path file;
    // Two separate runs set up both generations: "older" ends in the copy and "old" in the file.
    run(folder, [&] { store("older"); });
    run(folder, [&] {
      store("old");
      file = preferences::FilePath();
    });
    const Ending ending = KillAfter(stops, [&](const auto& begin) {
      run(folder, [&] {
        store("new");
        begin();
        preferences::Save();
        _exit(0);
      });
    });
    if (ending == Ending::CannotTrace) GTEST_SKIP() << "This system does not let a process trace its child.";
    if (ending == Ending::Finished) break;
    const std::string survivor = read(folder);

    std::string flipped = io::ReadTextFile(file);
    // Damages the surviving file, so that the second read must use the copy.
    flipped[flipped.size() / 2] ^= 1;
    io::ReplaceFile(file, flipped);
    outcomes.insert(survivor + ", then " + read(folder));
  }
  // Read from the right, these are the stages of a save. Killed early, the file is old and the
  // copy older; once the copy is renewed, both are old; once the file is replaced, it is new and
  // the copy old. A kill that left no good copy would give some other pair.
  EXPECT_THAT(outcomes, ElementsAre("new new, then old old", "old old, then old old", "old old, then older older"));
  EXPECT_THAT(log->Errors(), Each(HasSubstr("those of the save before were read")));
}

// A kill anywhere in a forgetting on a full disk leaves the value or none, and never a file that does not read.
TEST(KilledPreferences, ForgetOnAFullDiskWhollyOrNotAtAllWhereverTheyStop) {
  const TempFolder folder;
  SmallDisk disk(folder.Path());
  if (!disk.Refusal().empty()) GTEST_SKIP() << disk.Refusal();
  const auto log = std::make_shared<ConsoleLog>();
  const auto run = [&](const std::function<void()>& application) {
    const TestRuntime runtime;
    InstallDevice(folder.Path(), log);
    application();
  };

  std::set<std::string> survivors;
  for (int stops = 0;; ++stops) {
    // The round before left the disk full, and the saves below need space.
    disk.Free();
    run([] {
      preferences::SetString("session", "token");
      for (const int coins : {1, 2}) {
        preferences::SetInt("coins", coins);
        preferences::Save();
      }
    });
    disk.Fill();
    const Ending ending = KillAfter(stops, [&](const auto& begin) {
      run([&] {
        (void)preferences::Has("session");
        // The question before this has loaded the file, so the stops counted from here belong to
        // the forgetting alone.
        begin();
        preferences::Forget("session");
        _exit(0);
      });
    });
    if (ending == Ending::CannotTrace) GTEST_SKIP() << "This system does not let a process trace its child.";
    if (ending == Ending::Finished) break;
    run([&] {
      survivors.insert(preferences::GetString("session", "none") + " " + std::to_string(preferences::GetInt("coins")));
    });
  }
  // Coins stay 2 in both outcomes. A 1 would mean that the file had become unreadable and the copy
  // was used.
  EXPECT_THAT(survivors, ElementsAre("none 2", "token 2"));
  EXPECT_THAT(log->Errors(), IsEmpty());
}

using ProtectedStorage = Preferences;

/// Flips one bit of a file, as a bad sector or a torn write might, keeping its size.
void FlipABit(const std::filesystem::path& file, std::size_t at) {
  std::string content = io::ReadTextFile(file);
  content[at] ^= 1;
  // Keeps the file readable by its owner alone, as the store's own files are.
  io::ReplaceFile(file, content, io::FileAccess::OwnerOnly);
}

// Appends to the file name itself; the operator /= would name an entry inside it.
std::filesystem::path KeyCopy() { return std::filesystem::path(protected_storage::KeyFilePath()) += ".copy"; }

TEST_F(ProtectedStorage, SecretsComeBackAfterARestartAndNoFileShowsThem) {
  // Their lengths in bytes, 13, 0 and 5, serve as keys and must stay distinct. The shell script
  // below finds the first secret by its key 13.
  const std::string secrets[] = {"correct-horse", "", "密\0\xFF"s};
  for (const std::string& secret : secrets) protected_storage::Set(std::to_string(secret.size()), secret);
  engine.Restart();

  for (const std::string& secret : secrets) EXPECT_EQ(protected_storage::Get(std::to_string(secret.size())), secret);
  // Looks at whatever lies in the folder, so the key and the copies are held to the same
  // permissions as the preferences.
  for (const auto& entry : fs::directory_iterator(file.parent_path())) {
    EXPECT_THAT(io::ReadTextFile(entry), Not(HasSubstr("correct-horse")));
    EXPECT_EQ(entry.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << entry;
  }

  // Within its nonce and tag, GCM is counter mode from 2: so the stored text is cipher text under that very key file.
  const std::string deciphered = RunShell(file.parent_path(), R"sh(
    hex() { od -An -v -tx1 | tr -d ' \n'; }
    sealed() { sed -n 's/^text 13 .*%3A\(.*\)/\1=/p' preferences | tr -- -_ +/ | base64 -d; }
    sealed | tail -c +13 | head -c 13 |
      openssl enc -d -aes-256-ctr -K "$(hex < storage.key)" -iv "$(sealed | head -c 12 | hex)00000002")sh");
  // The script takes what follows the last encoded colon on that line, turns URL-safe Base64 back
  // into bytes, skips the 12-byte nonce and deciphers the next 13 bytes, as many as the secret
  // has. The tag behind them is left out.
  EXPECT_EQ(deciphered, "correct-horse");
}

TEST_F(ProtectedStorage, UnmarkedIsPlainAndUndecipherableIsAbsent) {
  const std::string sealed = protected_storage::Seal("password", "secret");
  std::string changed = sealed;
  // Exchanges one letter for another that is valid in the encoding, so the text still decodes and
  // the failure must come from the authentication tag.
  char& letter = changed[sealed.size() - 10];
  letter = letter == 'A' ? 'B' : 'A';

  // The last row was sealed under another name. A sealed value belongs to its name, so moving it
  // to a different key makes it unreadable.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {sealed, "secret"},
      {"typed in long ago", "typed in long ago"},
      {"", ""},
      {changed, std::nullopt},
      {sealed.substr(0, 21), std::nullopt},
      {sealed + "!", std::nullopt},
      {protected_storage::Seal("token", "secret"), std::nullopt},
  };
  EXPECT_EQ(protected_storage::Get("password"), std::nullopt);
  for (const auto& [stored, expected] : cases) {
    preferences::SetString("password", stored);
    EXPECT_EQ(protected_storage::Get("password"), expected) << stored;
  }
}

// A flipped byte keeps the key's size, so only its checked copy can tell it from another key; without one, every sealed
// value, the guest id that alone signs the guest in among them, would be lost.
TEST_F(ProtectedStorage, AFlippedByteInTheDeviceKeyLosesNoSecret) {
  protected_storage::Set("GUEST_ID#store#demo", "guest-7");
  preferences::Save();
  engine.Restart();

  // Changes a byte inside the 32-byte key. The restart that follows makes the store read the key
  // file again.
  FlipABit(protected_storage::KeyFilePath(), 16);
  engine.Restart();
  EXPECT_EQ(protected_storage::Get("GUEST_ID#store#demo"), "guest-7");
  EXPECT_THAT(engine.Console().Errors(), ElementsAre(HasSubstr("put back from its copy")));
  EXPECT_EQ(io::ReadTextFile(protected_storage::KeyFilePath()).size(), 32u);
}

TEST_F(ProtectedStorage, StartsAfreshWhenItsKeyAndItsCopyAreDamaged) {
  protected_storage::Set("password", "old");
  engine.Restart();
  // The wrong size alone gives this key away, and the damaged copy cannot replace it. The value
  // set afterwards must be sealed with a new key that lasts into the next run.
  io::ReplaceFile(protected_storage::KeyFilePath(), "short");
  FlipABit(KeyCopy(), 63);

  EXPECT_EQ(protected_storage::Get("password"), std::nullopt);
  protected_storage::Set("password", "new");
  engine.Restart();
  EXPECT_EQ(protected_storage::Get("password"), "new");
  EXPECT_THAT(engine.Console().Errors(), ElementsAre(HasSubstr("storage.key.damaged")));
}

// With both damaged and the key whole in size, nothing tells whether the key is the one that sealed the values: what
// cannot be opened reads as absent, and the log says why.
TEST_F(ProtectedStorage, SaysSoWhenItsCopyIsDamagedAndAKeyOfTheRightSizeIsTakenAsItIs) {
  protected_storage::Set("password", "old");
  preferences::Save();
  engine.Restart();
  FlipABit(protected_storage::KeyFilePath(), 16);
  FlipABit(KeyCopy(), 63);

  engine.Restart();
  // Opening the value fails under the changed key, and that gives an absent value, not an
  // exception or garbage.
  EXPECT_EQ(protected_storage::Get("password"), std::nullopt);
  EXPECT_THAT(engine.Console().Errors(),
              ElementsAre(AllOf(HasSubstr("storage.key.copy.damaged"),
                                HasSubstr("values sealed with another key read as absent"))));
  // The next start finds the two agreeing again, and says nothing more.
  engine.Restart();
  // The log is kept across restarts, so a size of 1 means that the second start added nothing.
  EXPECT_THAT(engine.Console().Errors(), testing::SizeIs(1));
}

// Without the key file, a damaged copy is all that was left of the key: that loses every sealed value, which the log
// must tell as it tells of any damaged key or copy.
TEST_F(ProtectedStorage, SaysSoWhenItsKeyIsMissingAndItsCopyIsDamaged) {
  protected_storage::Set("password", "old");
  preferences::Save();
  engine.Restart();
  std::filesystem::remove(protected_storage::KeyFilePath());
  FlipABit(KeyCopy(), 63);

  engine.Restart();
  EXPECT_EQ(protected_storage::Get("password"), std::nullopt);
  // One error is expected, about the copy: a missing key file has nothing to set aside.
  EXPECT_THAT(engine.Console().Errors(), ElementsAre(HasSubstr("storage.key.copy.damaged")));
}

}  // namespace
}  // namespace Orvalis::test
