// The sample's whole road, played again and again on one device while its backend fails, stalls, cuts and changes
// replies and the process is killed at random points. After each round a run without faults must pass the whole tour,
// every stored file must be whole and readable, nothing that was kept may be gone, and no secret of the round may stand
// in a file, in what the sample printed or in the library's log that it kept.
//
// Each round's choices follow from one seed: the faults, their rate, where the run is killed, the device's calendar in
// the disturbed run (right, set ahead by days to years or back by hours to days, from the start or from a step of the
// tour on; the servers keep the true time, and the calm run is the device set right again) and how long the minor
// plays in each run. What they meet still varies a little, since a kill after a time falls where the run happens to
// be, and threads ask in their own order.
//
// CI plays a few rounds. ORVALIS_FAULT_ROUNDS plays more, from round ORVALIS_FAULT_FIRST on (so that two shards make
// one long run), and ORVALIS_FAULT_FINDINGS names a folder that keeps the files of each round that fails.
#include <fcntl.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <set>

#include "orvalis/accounts/state/state_cache.h"
#include "orvalis/base/crypto/base64.h"
#include "orvalis/base/crypto/cipher.h"
#include "orvalis/base/io/file.h"
#include "orvalis/base/json/json.h"
#include "orvalis/base/json/parse.h"
#include "orvalis/base/text/ascii.h"
#include "orvalis/base/text/encoding.h"
#include "orvalis/base/text/regex.h"
#include "orvalis/base/text/strings.h"
#include "orvalis/base/text/unicode.h"
#include "orvalis/platform/assets/content/bundle.h"
#include "orvalis/platform/device/internal/preference_file.h"
#include "orvalis/realname/records/internal/record_file.h"
#include "orvalis/realname/records/play_time_purchase_data.h"
#include "orvalis/realname/records/player_birth_name_data.h"
#include "sample/host.h"
#include "sample/tour/accounts.h"
#include "sandbox/channel/channel.h"
#include "tests/support/temp_folder.h"

namespace Orvalis {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::uint64_t kSeed = 20261229;
// What the tour types into the game's own form, a name and a password, which must never be printed or stored.
constexpr std::string_view kTypedName = "小月 Nguyệt";
constexpr std::string_view kTypedPassword = "芝麻开门42";
/// The people whom the sample's identity check knows, and the ways their birth dates may be written.
struct Person {
  std::string_view IdNumber, Name;
  std::vector<std::string> Births;
};
const Person kPeople[] = {
    {sample::kChildIdNumber, "林小雨", {"20120101", "2012-01-01", "2012/01/01", "2012/1/1", "1/1/2012", "01/01/2012"}},
    {sample::kAdultIdNumber, "林大山", {"19900101", "1990-01-01", "1990/01/01", "1990/1/1", "1/1/1990", "01/01/1990"}},
};
/// The child's birth time, which the birth records keep (and only they).
constexpr std::string_view kChildBirthUnix = "1325376000";
constexpr auto kLongestRun = 60s;
constexpr int kLatestKill = 3000;  // ms

int Setting(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value ? std::atoi(value) : fallback;
}

struct Ending {
  enum { Exited, Signalled, Killed, Hung } How;
  int Status = 0;
  std::string Output;
  /// What the library logged, which the sample keeps beside its pictures.
  std::string Log;

  /// How it ended, what it printed, and the last lines that the library logged.
  std::string Report() const {
    std::vector<std::string> lines = text::Split(Log, '\n');
    lines.erase(lines.begin(), lines.end() - std::min<std::ptrdiff_t>(std::ssize(lines), 40));
    return fmt::format("{}:\n{}\nThe end of the library's log:\n{}", Describe(), Output, text::Join(lines, "\n"));
  }

  std::string Describe() const {
    switch (How) {
      case Exited:
        return fmt::format("it exited with {}", Status);
      case Signalled:
        return fmt::format("it was ended by signal {}", Status);
      case Killed:
        return "it was killed";
      case Hung:
        return "it hung";
    }
    return {};
  }
};

/// When a run is killed: after a time, at the nth write into a draft of the data folder (which is where a kill can
/// tear a file), or not at all.
struct KillPlan {
  std::optional<std::chrono::milliseconds> After;
  std::optional<int> AtDraftWrite;

  bool Kills() const { return After || AtDraftWrite; }
};

/// Counts writes into drafts below a folder, as the files' folders come to be.
class DraftWatch {
 public:
  explicit DraftWatch(const fs::path& root) : handle_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    fs::create_directories(root);
    Watch(root);
  }
  DraftWatch(const DraftWatch&) = delete;
  DraftWatch& operator=(const DraftWatch&) = delete;
  ~DraftWatch() { close(handle_); }

  int Handle() const { return handle_; }

  /// Reads what has happened, and gives how many draft writes it held.
  int Drain() {
    int writes = 0;
    alignas(inotify_event) char buffer[16 * 1024];
    for (ssize_t got; (got = read(handle_, buffer, sizeof buffer)) > 0;) {
      for (char* at = buffer; at < buffer + got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        const std::string name = event->len ? event->name : "";
        if (event->mask & IN_ISDIR && event->mask & IN_CREATE) {
          Watch(folders_.at(event->wd) / name);
        } else if (event->mask & IN_MODIFY && name.ends_with(".draft")) {
          ++writes;
        }
        at += sizeof(inotify_event) + event->len;
      }
    }
    return writes;
  }

 private:
  // A folder made before its parent was watched is found here.
  void Watch(const fs::path& folder) {
    const int watch = inotify_add_watch(handle_, folder.c_str(), IN_CREATE | IN_MODIFY | IN_ONLYDIR);
    if (watch < 0) return;
    folders_[watch] = folder;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
      if (entry.is_directory()) Watch(entry.path());
    }
  }

  const int handle_;
  std::map<int, fs::path> folders_;
};

/// Runs the sample in `folder` with `flags`, which keep its pictures in "shots", without a display, and kills it as
/// `plan` says. One that runs longer than `kLongestRun` is taken to hang.
Ending RunSample(const fs::path& folder, const std::vector<std::string>& flags, const KillPlan& plan) {
  const fs::path output = folder / "output.txt";
  const fs::path log = folder / "shots/library.log";
  // A run killed before the library says anything leaves the log of the one before.
  fs::remove(log);
  std::vector<std::string> arguments{ORVALIS_SAMPLE};
  arguments.insert(arguments.end(), flags.begin(), flags.end());
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view text = *entry;
    if (!text.starts_with("DISPLAY=") && !text.starts_with("WAYLAND_DISPLAY=")) environment.emplace_back(text);
  }
  std::vector<char*> envp;
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  DraftWatch drafts(folder / "data");

  const pid_t child = fork();
  if (child == 0) {
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || chdir(folder.c_str()) != 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0) _exit(127);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  const int handle = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
  const auto deadline = std::chrono::steady_clock::now() + plan.After.value_or(kLongestRun);
  pollfd events[] = {{.fd = handle, .events = POLLIN, .revents = 0},
                     {.fd = drafts.Handle(), .events = POLLIN, .revents = 0}};
  int draftWrites = 0;
  bool ended = false, timedOut = false;
  while (!ended && !timedOut) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    const int ready = poll(events, 2, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
    if (ready < 0 && errno == EINTR) continue;
    ended = events[0].revents != 0;
    timedOut = ready == 0;
    if (events[1].revents != 0) draftWrites += drafts.Drain();
    if (!ended && plan.AtDraftWrite && draftWrites >= *plan.AtDraftWrite) break;
  }
  const bool killed = !ended;
  if (killed) kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(handle);

  Ending ending{.How = Ending::Exited,
                .Output = io::ReadTextFileIfExists(output).value_or(""),
                .Log = io::ReadTextFileIfExists(log).value_or("")};
  if (killed) {
    ending.How = timedOut && !plan.After ? Ending::Hung : Ending::Killed;
  } else if (WIFSIGNALED(status)) {
    ending.How = Ending::Signalled;
    ending.Status = WTERMSIG(status);
  } else {
    ending.Status = WEXITSTATUS(status);
  }
  return ending;
}

bool SanitizerSpoke(const std::string& output) {
  return output.find("Sanitizer") != std::string::npos || output.find("runtime error:") != std::string::npos;
}

/// What a device keeps that must not go once it is there.
struct Kept {
  std::optional<std::string> GuestId;
  /// As a whole tour left it. A reply that the backend changed may give the device another guest id, which its next
  /// login sets right, so only a whole tour must find the device's own guest.
  std::optional<std::string> SettledGuestId;
  std::optional<std::string> StorageKey;
  bool HasPatch = false;
  bool Agreed = false;
  std::vector<std::string> UsedAccounts;
  /// The token of the stored session, which the tour renews when it plays as the guest.
  std::optional<std::string> Session;
  /// The real-name records, by key: the birth time of each verified player, the sessions of play (start and end) and
  /// what was paid.
  std::map<std::string, std::int64_t> Births;
  std::map<std::string, std::map<std::int64_t, std::int64_t>> Played;
  std::map<std::string, double> Paid;
  /// What the library found damaged and set aside.
  std::set<fs::path> SetAside;
};

/// The real-name records in `file`, read as the library reads them. None for a missing file; an error for one that the
/// library would set aside.
template <class Record>
std::optional<RealName::PlayerData::RecordMap<Record>> ReadRecords(const fs::path& file) {
  const auto content = io::ReadTextFileIfExists(file);
  if (!content) return std::nullopt;
  return json::Read<RealName::PlayerData::RecordMap<Record>>(*content).value_or(
      RealName::PlayerData::RecordMap<Record>());
}

/// The flags that set the device's calendar wrong, if any: ahead by days, by more than the play records' month, or by
/// years; back by hours or days; from the start or from a step of the tour on. Ahead by more than a month comes most
/// often, since a run must get as far as the real-name chapter for it to count.
std::vector<std::string> WrongCalendar(std::mt19937_64& random) {
  const auto number = [&](int least, int most) { return std::uniform_int_distribution<int>(least, most)(random); };
  std::string span;
  switch (number(0, 7)) {
    case 0:
    case 1:
      return {};
    case 2:
      span = fmt::format("+{}d", number(1, 31));
      break;
    case 3:
    case 4:
      span = fmt::format("+{}d", number(32, 400));
      break;
    case 5:
      span = fmt::format("+{}d", 365 * number(1, 20));
      break;
    case 6:
      span = fmt::format("-{}h", number(1, 48));
      break;
    default:
      span = fmt::format("-{}d", number(2, 10));
      break;
  }
  std::vector<std::string> flags{"--clock", span};
  // A whole tour has some fifty steps; the real-name module starts at the twentieth.
  if (number(0, 2) == 0) flags.insert(flags.end(), {"--clock-from", std::to_string(number(2, 45))});
  return flags;
}

class FaultJourney : public testing::Test {
 protected:
  fs::path Data() const { return folder / "data"; }

  /// Every stored file is whole and readable, and what was kept before is still there. Gives what is kept now.
  /// A run that `settled`, a whole tour, has written again whatever a kill had left half-written.
  Kept CheckStore(const Kept& before, const std::string& when, bool settled) {
    Kept now;
    const fs::path preferences = Data() / "private/preferences";
    if (const auto key = io::ReadTextFileIfExists(Data() / "private/storage.key")) {
      Expect(key->size() == 32, when, "the device key is damaged");
      now.StorageKey = *key;
    }
    if (const auto content = io::ReadTextFileIfExists(preferences)) {
      const auto entries = preferences::internal::Decode(*content);
      Expect(entries.has_value(), when, "the preferences are damaged");
      if (entries) CheckPreferences(*entries, now, when);
    }
    const fs::path patch = Data() / "persistent/patches/1.0/Android/hotfix";
    if (fs::exists(patch)) {
      now.HasPatch = true;
      try {
        assets::Bundle(patch, PatchKey());
      } catch (const std::exception& error) {
        Expect(false, when, fmt::format("the stored patch is damaged: {}", error.what()));
      }
    }
    if (const auto grant = io::ReadTextFileIfExists(Data() / "persistent/Privacy/grant_state.txt")) {
      Expect(*grant == "True" || *grant == "False", when, fmt::format("the consent reads '{}'", *grant));
      now.Agreed = *grant == "True";
    }
    CheckRealNameRecords(now, when);

    for (const auto& file : fs::recursive_directory_iterator(Data())) {
      const std::string name = file.path().filename().string();
      Expect(!settled || !name.ends_with(".draft"), when, "a draft is left: " + name);
      if (name.find(".damaged") != std::string::npos) now.SetAside.insert(file.path());
    }
    for (const fs::path& file : now.SetAside) {
      Expect(before.SetAside.contains(file), when, "the library found a file damaged: " + file.filename().string());
    }
    Expect(!before.GuestId || now.GuestId, when, "the device lost its guest");
    now.SettledGuestId = before.SettledGuestId ? before.SettledGuestId : settled ? now.GuestId : std::nullopt;
    Expect(!settled || now.GuestId == now.SettledGuestId, when, "the device's guest changed");
    Expect(!before.StorageKey || now.StorageKey == before.StorageKey, when, "the device key changed");
    Expect(!before.HasPatch || now.HasPatch, when, "the stored patch is gone");
    Expect(!before.Agreed || now.Agreed, when, "the consent was forgotten");
    for (const std::string& account : before.UsedAccounts) {
      Expect(std::ranges::find(now.UsedAccounts, account) != now.UsedAccounts.end(), when,
             "the used accounts lost one");
    }
    // The store keeps its newest records, so one verified long ago may go once it is full.
    const bool trimmed = now.Births.size() + 1 >= RealName::PlayerData::PlayerBirthNameData::MaxSaveDataCount;
    for (const auto& [key, birth] : before.Births) {
      const auto kept = now.Births.find(key);
      Expect((trimmed && kept == now.Births.end()) || (kept != now.Births.end() && kept->second == birth), when,
             "a verified player is no longer known with the same birth");
    }
    for (const auto& [key, sessions] : before.Played) {
      for (const auto& [start, end] : sessions) {
        const auto kept = now.Played[key].find(start);
        Expect(kept != now.Played[key].end() && kept->second >= end, when, "recorded play time went back or vanished");
      }
    }
    for (const auto& [key, paid] : before.Paid) {
      Expect(now.Paid[key] >= paid - 0.001, when,
             fmt::format("the month's spending fell from {} to {}", paid, now.Paid[key]));
    }
    return now;
  }

  /// Reads the guest, the used accounts and the session, which must open under the device key.
  void CheckPreferences(const preferences::internal::Entries& entries, Kept& now, const std::string& when) {
    for (const auto& [key, value] : entries) {
      const auto* text = std::get_if<std::string>(&value);
      if (!text) continue;
      if (key.starts_with("GUEST_ID")) now.GuestId = *text;
      try {
        if (key.starts_with("UsedAccounts#")) now.UsedAccounts = json::Read<std::vector<std::string>>(*text).value();
        if (key.starts_with("SdkStateCache#")) {
          constexpr std::string_view kSealed = "orvalis-sealed-1:";
          Expect(text->starts_with(kSealed), when, "the session is stored in the clear");
          const Bytes sealed = crypto::DecodeBase64Url(std::string_view(*text).substr(kSealed.size()));
          const Bytes plain = crypto::OpenAesGcm(sealed, AsBytes(now.StorageKey.value()), AsBytes(key));
          now.Session =
              json::Read<Services::Accounts::Sdk::SdkStateCache>(std::string(AsText(plain))).value().Session.Token;
          Expect(!now.Session->empty(), when, "the stored session has no token");
        }
      } catch (const std::exception& error) {
        Expect(false, when, fmt::format("the preference {} is damaged: {}", key, error.what()));
      }
    }
  }

  /// The birth records and the play and payment records must each read as the library reads them.
  void CheckRealNameRecords(Kept& now, const std::string& when) {
    using namespace RealName::PlayerData;
    const fs::path records = Data() / "files/RealName";
    try {
      const auto births = ReadRecords<PlayerBirthNameData>(records / "PlayerBirthNameData" /
                                                           std::string(PlayerBirthNameData::kFileName));
      for (const auto& [key, record] : births.value_or(RecordMap<PlayerBirthNameData>())) {
        if (record->GetIsVerified()) now.Births[key] = record->BirthUnix;
      }
    } catch (const std::exception& error) {
      Expect(false, when, fmt::format("the birth records are damaged: {}", error.what()));
    }
    try {
      const auto played = ReadRecords<PlayTimePurchaseData>(records / "PlayTimePurchaseData" /
                                                            std::string(PlayTimePurchaseData::kFileName));
      for (const auto& [key, record] : played.value_or(RecordMap<PlayTimePurchaseData>())) {
        // Two runs on one evening may each start a session at the same minute.
        for (const PlayedTimeData& session : record->PlayedTime) {
          if (session.EndUnix <= session.StartUnix) continue;
          std::int64_t& end = now.Played[key][session.StartUnix];
          end = std::max(end, session.EndUnix);
        }
        for (const PurchaseData& payment : record->PurchaseDatas) now.Paid[key] += payment.PayTotalMount;
      }
    } catch (const std::exception& error) {
      Expect(false, when, fmt::format("the play and payment records are damaged: {}", error.what()));
    }
  }

  /// No secret that the backend gave out, or that the tour typed, stands in a file of the data folder, in the output
  /// or in the library's log. A whole tour asks for codes, so its output must show them going out, or the look for them
  /// would see nothing.
  void CheckSecrets(const std::vector<const Ending*>& runs, const std::string& when, bool wholeTour) {
    const json::Value channelLogin = json::Parse(sandbox::ChannelBehaviour().Credential);
    std::set<std::string> secrets{std::string(kTypedName), std::string(kTypedPassword), sample::kFirstPassword,
                                  sample::kSecondPassword, channelLogin.Find("SdkLoginDetail")->AsString()};
    for (const Person& person : kPeople) {
      secrets.emplace(person.IdNumber);
      secrets.emplace(person.Name);
      secrets.insert(person.Births.begin(), person.Births.end());
    }
    for (const std::string& line : text::Split(io::ReadTextFileIfExists(folder / "secrets.txt").value_or(""), '\n')) {
      if (!line.empty()) secrets.insert(line);
    }
    // The codes that the backend sent to phones and mailboxes, which it prints as it sends them. They are six digits,
    // and so count only where no other digit stands beside them.
    std::vector<std::string> codes;
    const text::Regex sent(R"(^\[(?:SMS|Mail) to [^\]]*\] Your verification code is (\d+)\.)");
    std::vector<std::string> shown;
    for (const Ending* run : runs) {
      std::string others;
      for (const std::string& line : text::Split(run->Output, '\n')) {
        if (const auto code = sent.Find(line)) {
          codes.emplace_back(code->Groups[1].Value);
        } else {
          others += line + '\n';
        }
      }
      shown.push_back(std::move(others));
    }
    Expect(!wholeTour || !codes.empty(), when, "no code was seen going out");
    const auto holds = [](std::string_view content, std::string_view code) {
      for (auto at = content.find(code); at != std::string_view::npos; at = content.find(code, at + 1)) {
        const auto digit = [&](std::size_t place) {
          return place < content.size() && text::IsAsciiDigit(content[place]);
        };
        if ((at == 0 || !digit(at - 1)) && !digit(at + code.size())) return true;
      }
      return false;
    };
    const auto look = [&](const std::string& where, const std::string& content) {
      for (const std::string& secret : secrets) {
        Expect(content.find(secret) == std::string::npos, when, "a secret stands in " + where);
      }
      for (const std::string& code : codes) Expect(!holds(content, code), when, "a code stands in " + where);
    };
    // Beside the lines in which the backend sent a code.
    for (const std::string& output : shown) {
      look("the output", output);
      Expect(output.find(kChildBirthUnix) == std::string::npos, when, "a birth time stands in the output");
    }
    for (const Ending* run : runs) {
      look("the library's log", run->Log);
      Expect(run->Log.find(kChildBirthUnix) == std::string::npos, when, "a birth time stands in the library's log");
    }
    if (!fs::exists(Data())) return;
    for (const auto& file : fs::recursive_directory_iterator(Data())) {
      if (!file.is_regular_file()) continue;
      const std::string where = fs::relative(file.path(), Data()).string(), content = io::ReadTextFile(file.path());
      look(where, content);
      // Beside the birth records, their drafts and what was set aside of them.
      Expect(where.find(RealName::PlayerData::PlayerBirthNameData::kFileName) != std::string::npos ||
                 content.find(kChildBirthUnix) == std::string::npos,
             when, "a birth time stands in " + where);
    }
  }

  void Expect(bool holds, const std::string& when, const std::string& finding) {
    if (!holds) findings.push_back(when + ": " + finding);
  }

  /// Keeps the round's files where `ORVALIS_FAULT_FINDINGS` says, for a round that failed.
  void KeepFindings(int round) const {
    const char* keep = std::getenv("ORVALIS_FAULT_FINDINGS");
    if (!keep) return;
    const fs::path into = fs::path(keep) / fmt::format("round-{}", round);
    fs::remove_all(into);
    fs::create_directories(into);
    fs::copy(folder.Path(), into, fs::copy_options::recursive);
  }

  static Bytes PatchKey() { return text::ParseHex(text::Trim(io::ReadTextFile(ORVALIS_SAMPLE_PATCH_KEY))).value(); }

  test::TempFolder folder;
  std::vector<std::string> findings;  // Of the round.
};

TEST_F(FaultJourney, KeepsTheDeviceWholeThroughFaultsAndKills) {
  const int first = Setting("ORVALIS_FAULT_FIRST", 0);
  const int rounds = Setting("ORVALIS_FAULT_ROUNDS", 3);
  Kept kept;
  int killed = 0, killedAtAWrite = 0, failedTours = 0, passedTours = 0;
  for (int round = first; round < first + rounds; ++round) {
    std::seed_seq seeds{kSeed, static_cast<std::uint64_t>(round)};
    std::mt19937_64 random(seeds);
    const auto chance = [&](double share) { return std::uniform_real_distribution<double>(0, 1)(random) < share; };
    findings.clear();

    // Now and then a new device, so that the first download and the first consent meet faults too.
    if (round == first || chance(0.25)) {
      fs::remove_all(Data());
      fs::remove(folder / "secrets.txt");
      kept = {};
    }
    const std::string lang = chance(0.5) ? "en" : "zh";
    const std::vector<std::string> common{"--tour",     "--lang", lang,        "--data",     "data",
                                          "--pictures", "shots",  "--secrets", "secrets.txt"};
    std::vector<std::string> faulty = common;
    // A low rate lets a disturbed run go further along the road before a fault ends its tour.
    static constexpr int kRates[] = {3, 10, 20, 40};
    faulty.insert(faulty.end(), {"--faults", std::to_string(random()), "--fault-rate",
                                 std::to_string(kRates[std::uniform_int_distribution<int>(0, 3)(random)])});
    KillPlan plan;
    if (const double way = std::uniform_real_distribution<double>(0, 1)(random); way < 0.3) {
      plan.After = std::chrono::milliseconds(std::uniform_int_distribution<int>(0, kLatestKill)(random));
    } else if (way < 0.8) {
      // Among the first small files that a run writes, or anywhere along the road: a whole tour writes into drafts
      // some 250 times (the preferences, the account and real-name records), and a first download adds more.
      plan.AtDraftWrite = std::uniform_int_distribution<int>(1, chance(0.3) ? 3 : 300)(random);
    }
    const std::vector<std::string> calendar = WrongCalendar(random);
    faulty.insert(faulty.end(), calendar.begin(), calendar.end());
    // How long the minor plays on the evening, in each run.
    const auto minutes = [&] { return std::to_string(std::uniform_int_distribution<int>(0, 9)(random)); };
    faulty.insert(faulty.end(), {"--play-minutes", minutes()});
    std::vector<std::string> calmFlags = common;
    calmFlags.insert(calmFlags.end(), {"--play-minutes", minutes()});
    const std::string when =
        fmt::format("round {} ({})", round, calendar.empty() ? "the calendar right" : text::Join(calendar, " "));

    const Ending disturbed = RunSample(folder.Path(), faulty, plan);
    const bool failedAsATour = disturbed.How == Ending::Exited && disturbed.Status == 1 &&
                               disturbed.Output.find("FAILED") != std::string::npos;
    Expect(!SanitizerSpoke(disturbed.Output) && (disturbed.How == Ending::Killed || failedAsATour ||
                                                 (disturbed.How == Ending::Exited && disturbed.Status == 0)),
           when, "with faults " + disturbed.Report());
    killed += disturbed.How == Ending::Killed;
    killedAtAWrite += disturbed.How == Ending::Killed && plan.AtDraftWrite;
    failedTours += failedAsATour;
    kept = CheckStore(kept, when + " with faults", false);

    const Ending calm = RunSample(folder.Path(), calmFlags, {});
    Expect(calm.How == Ending::Exited && calm.Status == 0 && !SanitizerSpoke(calm.Output), when,
           "without faults " + calm.Report());
    const bool passed = calm.How == Ending::Exited && calm.Status == 0;
    passedTours += passed;
    kept = CheckStore(kept, when + " without faults", passed);
    CheckSecrets({&disturbed, &calm}, when, passed);

    for (const std::string& finding : findings) ADD_FAILURE() << finding;
    if (!findings.empty()) KeepFindings(round);
    // A long run may be stopped before its end, and still tell how far it got.
    fmt::print("{}: with faults {}{}; without, {}; {} finding(s)\n", when, disturbed.Describe(),
               disturbed.How == Ending::Killed && plan.AtDraftWrite ? " at a write" : "",
               passed ? "the tour passed" : calm.Describe(), findings.size());
    std::fflush(stdout);
  }
  RecordProperty("Rounds", rounds);
  fmt::print(
      "{} rounds: {} disturbed runs killed ({} at a write), {} failed a step by themselves; {} calm tours passed\n",
      rounds, killed, killedAtAWrite, failedTours, passedTours);
}

}  // namespace
}  // namespace Orvalis
