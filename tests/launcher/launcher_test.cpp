#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "orvalis/base/crypto/digest.h"
#include "orvalis/base/http/network.h"
#include "orvalis/base/io/file.h"
#include "orvalis/base/text/encoding.h"
#include "orvalis/launcher/internal/patch_terms.h"
#include "orvalis/platform/assets/content/bundle.h"
#include "orvalis/platform/device/preferences.h"
#include "orvalis/platform/device/protected_storage.h"
#include "orvalis/platform/hot_update/metadata.h"
#include "orvalis/platform/ui/graphics/graphic.h"
#include "tests/launcher/launcher_fixture.h"
#include "tests/support/kill.h"

namespace Orvalis::test {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using Module = LauncherGame::Module;
using sandbox::PatchFault;

DateTime Utc(std::int64_t unixSeconds) { return DateTimeOffset::FromUnixTimeSeconds(unixSeconds).UtcDateTime(); }

std::uint64_t LittleEndian(const std::string& bytes, std::size_t at, int width) {
  std::uint64_t number = 0;
  for (int i = 0; i < width; ++i) number |= std::uint64_t{static_cast<std::uint8_t>(bytes.at(at + i))} << (8 * i);
  return number;
}

/// The size of a patch's header, which ends with the game and the version, each after its length.
std::size_t HeaderSize(const std::string& patch) {
  std::size_t size = assets::Bundle::kNumberedHeaderSize;
  for (int text = 0; text < 2; ++text) size += 2 + LittleEndian(patch, size, 2);
  return size;
}

/// The patch with its first asset's size in the index set to `size`: a lie, which its signature no longer covers.
std::string ClaimingSize(std::string patch, std::uint64_t size) {
  std::size_t at = HeaderSize(patch);
  for (int name = 0; name < 2; ++name) at += 2 + LittleEndian(patch, at, 2);
  for (int i = 0; i < 8; ++i) patch.at(at + i) = static_cast<char>(size >> (8 * i));
  return patch;
}

/// The patch in a format of before, signed anew: of version 2, which names no game and version, or of version 1,
/// which has no number either.
std::string InOlderFormat(const std::string& patch, std::uint8_t version, ByteView privateKey) {
  const std::size_t kept =
      version == assets::Bundle::kVersion ? assets::Bundle::kHeaderSize : assets::Bundle::kNumberedHeaderSize;
  const std::size_t header = HeaderSize(patch), contents = header + LittleEndian(patch, 8, 4);
  std::string head = patch.substr(0, kept) + patch.substr(header, contents - header);
  head[7] = static_cast<char>(version);
  const std::string body = patch.substr(contents, patch.size() - assets::Bundle::kSignatureSize - contents);
  return head + body + std::string(AsText(crypto::SignEd25519(AsBytes(head), privateKey)));
}

class Launcher : public ::testing::Test {
 protected:
  std::vector<sandbox::Request> PatchRequests() { return game.backend.Server().Requests("/cdn/*"); }

  /// As on a new device: no stored patch, and no record of one.
  void ForgetThePatch() {
    fs::remove(game.StoredPatch());
    preferences::Delete(Launch::PatchRecord(kPatchName).Key());
  }

  /// Stores the patch as a first start would.
  void StartOnceWithPatch() {
    game.patches.Publish(kPatchName, game.PackPatch(Module::Patched), kPublished);
    game.Launch();
    ASSERT_EQ(game.RunToScene(), "patched");
    game.Restart();
  }

  LauncherGame game;
};

TEST_F(Launcher, AFirstStartDownloadsThePatchKeepsTheServersTimeAndRunsIt) {
  game.patches.Publish(kPatchName, game.PackPatch(Module::Patched), kPublished);
  game.Launch();
  EXPECT_EQ(game.RunToScene(), "patched");

  ASSERT_EQ(PatchRequests().size(), 1u);
  EXPECT_EQ(PatchRequests()[0].Header("If-Modified-Since"), "Mon, 01 Jan 1601 00:00:00 GMT");
  for (const auto& [name, value] : game.backend.Server().LastRequest("/cdn/*").Headers) {
    EXPECT_FALSE(name.starts_with("x-") || name == "Authorization") << "the service's headers stay with its client";
  }
  EXPECT_EQ(io::LastWriteTimeUtc(game.StoredPatch()), Utc(kPublished));
  EXPECT_EQ(game.engine->SceneName(), "SceneTest");

  // The metadata of the build's list, in order: one that loads, one that is damaged, one that is missing.
  EXPECT_THAT(hot_update::LoadedMetadata(),
              ElementsAre(hot_update::MetadataRecord{"Core", hot_update::MetadataMode::SuperSet, 25}));
  const auto errors = game.engine.Console().Errors();
  EXPECT_THAT(errors, Contains("LoadMetadataForAOTAssembly: BadImageFormat"));
  EXPECT_THAT(errors, Contains(HasSubstr("The metadata of Absent cannot be loaded")));
}

TEST_F(Launcher, AnUnchangedPatchIsAnswered304AndRunsFromWhereItIsStored) {
  StartOnceWithPatch();
  game.Launch();
  EXPECT_EQ(game.RunToScene(), "patched");

  EXPECT_EQ(PatchRequests().back().Header("If-Modified-Since"), sandbox::PatchHost::HttpDate(kPublished));
  EXPECT_TRUE(game.engine.Console().Contains("Download " + game.PatchUrl() + ":status code NotModified"));
}

// A run killed while it stored a newer patch left its draft; the patch that stays current keeps none of it.
TEST_F(Launcher, AnUnchangedPatchClearsTheDraftThatAKilledDownloadLeft) {
  StartOnceWithPatch();
  const fs::path stored = game.StoredPatch();
  io::ReplaceFile(stored.parent_path() / ("." + stored.filename().string() + ".0.draft"), std::string(3000, 'x'));
  game.Launch();
  EXPECT_EQ(game.RunToScene(), "patched");
  EXPECT_TRUE(game.engine.Console().Contains("Download " + game.PatchUrl() + ":status code NotModified"));
  EXPECT_EQ(std::distance(fs::directory_iterator(stored.parent_path()), {}), 1) << "a draft was left";
}

TEST_F(Launcher, ABadDownloadLeavesTheOldPatchWhichRuns) {
  StartOnceWithPatch();
  const std::string stored = io::ReadTextFile(game.StoredPatch());
  // A newer patch, which would start the packaged module if it were taken.
  game.patches.Publish(kPatchName, game.PackPatch(Module::Packaged, 2), kPublished + 60);

  for (const PatchFault fault : {PatchFault::Cut, PatchFault::Tamper, PatchFault::MisSign}) {
    SCOPED_TRACE(static_cast<int>(fault));
    game.patches.SpoilNext(kPatchName, fault);
    game.Launch();
    EXPECT_EQ(game.RunToScene(), "patched");
    // The refusal names the address once, in front of why.
    EXPECT_THAT(game.engine.Console().Errors(), Contains(HasSubstr("Download " + game.PatchUrl() + ":")));
    for (const auto& line : game.engine.Console().Errors()) {
      EXPECT_EQ(line.find(game.PatchUrl()), line.rfind(game.PatchUrl())) << line;
    }
    EXPECT_EQ(io::ReadTextFile(game.StoredPatch()), stored);
    EXPECT_EQ(io::LastWriteTimeUtc(game.StoredPatch()), Utc(kPublished));
    EXPECT_EQ(std::distance(fs::directory_iterator(game.StoredPatch().parent_path()), {}), 1) << "a draft was left";
    game.Restart();
  }
  game.Launch();
  EXPECT_EQ(game.RunToScene(), "packaged") << "the good download that follows";
}

TEST_F(Launcher, AStoredPatchThatCannotBeLoadedIsDeletedAndThePackageStarts) {
  const crypto::Ed25519KeyPair stranger = crypto::GenerateEd25519KeyPair();
  const struct {
    const char* Case;
    std::string Patch;
  } cases[] = {
      {"no bundle", "garbage"},
      {"another key", game.PackPatch(Module::Patched, 2, stranger.PrivateKey)},
      {"no module image", game.PackPatch(Module::Patched, 2, game.key.PrivateKey,
                                         "Assets/HotUpdateBuildCache/HotfixSourceData/Other.dll.bytes")},
      {"no module in the image", game.PackPatch(Module::NotAModule, 2)},
      {"a module that fails to start", game.PackPatch(Module::Failing, 2)},
      {"for another version", game.PackPatch(Module::Patched, 2, assets::BundleTarget{kGame, "0.9"})},
      {"for another game", game.PackPatch(Module::Patched, 2, assets::BundleTarget{"other", "1.0"})},
      {"the format before numbers",
       InOlderFormat(game.PackPatch(Module::Patched), assets::Bundle::kVersion, game.key.PrivateKey)},
      {"the format before games and versions",
       InOlderFormat(game.PackPatch(Module::Patched), assets::Bundle::kNumberedVersion, game.key.PrivateKey)},
  };
  // The server has the same patch, so it answers 304, which once kept a broken patch for ever.
  game.patches.Publish(kPatchName, game.PackPatch(Module::Patched), kPublished);
  for (const auto& [name, patch] : cases) {
    SCOPED_TRACE(name);
    io::ReplaceFile(game.StoredPatch(), patch);
    io::SetLastWriteTimeUtc(game.StoredPatch(), Utc(kPublished));
    game.Launch();
    EXPECT_EQ(game.RunToScene(), "packaged");
    EXPECT_THAT(game.engine.Console().Errors(), Contains(HasSubstr("cannot be loaded, so it is deleted")));
    EXPECT_FALSE(fs::exists(game.StoredPatch()));

    game.Restart();
    game.Launch();
    EXPECT_EQ(game.RunToScene(), "patched") << "the next start downloads afresh";
    EXPECT_EQ(PatchRequests().back().Header("If-Modified-Since"), "Mon, 01 Jan 1601 00:00:00 GMT");
    game.Restart();
  }
}

TEST_F(Launcher, WithoutAPatchThePackagedModuleStarts) {
  for (const std::string& url : {game.PatchUrl(), std::string(), std::string("https://nowhere.invalid/hotfix")}) {
    SCOPED_TRACE(url);
    game.Launch(url);
    EXPECT_EQ(game.RunToScene(), "packaged");
    EXPECT_EQ(game.engine->SceneName(), "SceneTest");
    EXPECT_TRUE(game.engine.Console().Contains("Download " + url + ":")) << "status 404, or the failure, is logged";
    game.Restart();
  }
}

TEST_F(Launcher, WhatTheBuildLacksIsALoggedErrorAndNoCrash) {
  game.patches.Publish(kPatchName, game.PackPatch(Module::Patched), kPublished);
  game.RemoveVersionRecord();
  game.Launch();
  EXPECT_EQ(game.RunToScene(), "packaged");
  EXPECT_THAT(game.engine.Console().Errors(), Contains(HasSubstr("There is no version record")));
  EXPECT_THAT(PatchRequests(), IsEmpty());

  game.SetVersionRecord(R"("version": 2.0, "unknown": 1)");
  game.Restart();
  game.Launch();
  EXPECT_EQ(game.RunToScene(), "packaged");
  EXPECT_THAT(game.engine.Console().Errors(), Contains(HasSubstr("The version record cannot be read")));
  EXPECT_THAT(PatchRequests(), IsEmpty());

  // A patch is for a game, so a configuration that names none asks for none, and leaves a stored one alone.
  game.SetVersionRecord(R"("version": "1.0")");
  io::ReplaceFile(game.StoredPatch(), game.PackPatch(Module::Patched));
  game.game = "";
  game.Restart();
  game.Launch();
  EXPECT_EQ(game.RunToScene(), "packaged");
  EXPECT_THAT(game.engine.Console().Errors(), Contains(HasSubstr("names no game")));
  EXPECT_THAT(PatchRequests(), IsEmpty());
  EXPECT_TRUE(fs::exists(game.StoredPatch()));
  game.game = kGame;

  game.SetVersionRecord(R"("version": "2.0")");
  game.moduleName = "Missing";
  game.Restart();
  game.Launch();
  EXPECT_EQ(game.RunToScene(), "");
  EXPECT_THAT(game.engine.Console().Errors(), Contains(HasSubstr("The packaged module cannot be loaded")));
}

TEST_F(Launcher, OnlyADebugBuildHonoursTheLocalPatchAndColoursTheLogo) {
  const ui::Color untouched = ui::Color{1, 1, 1, 1};
  const struct {
    const char* ReleaseType;
    bool LocalPatch;
    ui::Color Logo;
    bool Downloads;
  } cases[] = {
      {"Release", true, untouched, true},
      {"ReleaseTest", false, untouched, true},
      {"Debug", false, {0, 1, 0, 1}, true},
      {"Debug", true, {1, 0, 0, 1}, false},
  };
  game.patches.Publish(kPatchName, game.PackPatch(Module::Patched), kPublished);
  for (const auto& [releaseType, localPatch, logo, downloads] : cases) {
    SCOPED_TRACE(std::string(releaseType) + (localPatch ? " with the local patch" : ""));
    fs::remove(game.StoredPatch());
    game.SetVersionRecord(fmt::format(R"("version": "1.0", "releaseType": "{}")", releaseType));
    game.Restart();
    if (localPatch) preferences::SetInt(Launch::LoadDll::kLocalPatchKey, 1);
    const std::size_t asked = PatchRequests().size();

    const auto launcher = game.Launch();
    const ui::Color seen = game.logo->GetComponent<ui::Graphic>()->GetColor();
    EXPECT_EQ(std::tie(seen.R, seen.G, seen.B, seen.A), std::tie(logo.R, logo.G, logo.B, logo.A));
    EXPECT_EQ(launcher->debugGameText->Object().IsActive(), std::string_view(releaseType) == "Debug");
    EXPECT_EQ(game.RunToScene(), downloads ? "patched" : "packaged");
    EXPECT_EQ(PatchRequests().size(), asked + (downloads ? 1 : 0));
    if (localPatch) preferences::Delete(Launch::LoadDll::kLocalPatchKey);
  }
}

TEST_F(Launcher, TheProcessWideCertificateCheckDecidesTheDownload) {
  game.patches.Publish(kPatchName, game.PackPatch(Module::Patched), kPublished);
  std::vector<std::string> checked;
  http::SetDefaultCertificateValidator([&](const http::ServerCertificate& certificate) {
    checked.push_back(certificate.Host);
    return false;
  });
  game.Launch();
  EXPECT_EQ(game.RunToScene(), "packaged");
  EXPECT_THAT(checked, ElementsAre(sandbox::Backend::kHost));
  EXPECT_FALSE(fs::exists(game.StoredPatch()));

  game.Restart();
  http::SetDefaultCertificateValidator([&](const http::ServerCertificate& certificate) {
    checked.push_back(certificate.Host);
    return true;
  });
  game.Launch();
  EXPECT_EQ(game.RunToScene(), "patched");
  EXPECT_EQ(checked.size(), 2u);
}

TEST_F(Launcher, RefusesADownloadOlderThanTheNewestPatchItAccepted) {
  const Launch::PatchRecord record(kPatchName);
  const std::string newest = game.PackPatch(Module::Patched, 2);
  const struct {
    const char* Case;
    std::string Patch;
  } offers[] = {
      {"a lower number", game.PackPatch(Module::Packaged, 1)},
      {"the same number with other contents", game.PackPatch(Module::Packaged, 2)},
  };
  const struct {
    const char* Case;
    std::function<void()> Act;
  } players[] = {
      {"the player does nothing", [] {}},
      {"the player deletes the record", [&] { preferences::Delete(record.Key()); }},
      {"the player deletes the stored patch", [&] { fs::remove(game.StoredPatch()); }},
  };
  for (const auto& [offer, older] : offers) {
    for (const auto& [player, act] : players) {
      SCOPED_TRACE(std::string(offer) + ", " + player);
      ForgetThePatch();
      game.patches.Publish(kPatchName, newest, kPublished + 60);
      game.Launch();
      ASSERT_EQ(game.RunToScene(), "patched");
      game.Restart();
      act();

      // An older patch, signed as well, which the server hands out whatever the request asks.
      game.backend.Server().Once(
          "/cdn/" + std::string(kPatchName),
          sandbox::Reply::Binary(older).With("Last-Modified", sandbox::PatchHost::HttpDate(kPublished)));
      game.Launch();
      const bool stored = fs::exists(game.StoredPatch());
      EXPECT_EQ(game.RunToScene(), stored ? "patched" : "packaged");
      EXPECT_THAT(game.engine.Console().Errors(), Contains(HasSubstr("of one already taken")));
      EXPECT_TRUE(!stored || io::ReadTextFile(game.StoredPatch()) == newest) << "the stored patch was replaced";
      EXPECT_EQ(std::distance(fs::directory_iterator(game.StoredPatch().parent_path()), {}), stored ? 1 : 0);
      game.Restart();
    }
  }
}

// The publisher signs patches for version 1.0 of the game, numbered up to 5, and starts again at 1 for version 1.1.
// Whoever serves the patches hands the last patch of 1.0 to a game at 1.1: nothing in it says for which version it
// was signed, so it is stored under 1.1 and runs, old code on a new build, and every later patch of 1.1, numbered
// lower, is refused as older. A patch that the same key signed for another game passes as well. Each should be refused
// before it is stored, and the packaged module should start.
TEST_F(Launcher, TakesNoPatchForAnotherVersionOrAnotherGame) {
  const struct {
    const char* Case;
    const char* Version;
    assets::BundleTarget For;
    const char* Problem;
  } offers[] = {
      {"the patch of 1.0 for a game at 1.1",
       "1.1",
       {kGame, "1.0"},
       R"(it is for game "demo" version "1.0", not for game "demo" version "1.1")"},
      {"another game's patch",
       "1.0",
       {"other", "1.0"},
       R"(it is for game "other" version "1.0", not for game "demo" version "1.0")"},
  };
  for (const auto& [offer, version, target, problem] : offers) {
    SCOPED_TRACE(offer);
    game.SetVersionRecord(fmt::format(R"("version": "{}")", version));
    game.Restart();
    const std::string name = Launch::LoadDll::CombineHotfixPath("hotfix", version);
    game.patches.Publish(name, game.PackPatch(Module::Patched, 5, target), kPublished);
    const std::string url = std::string("https://") + sandbox::Backend::kHost + game.patches.Url(name);
    game.Launch(url);
    EXPECT_EQ(game.RunToScene(), "packaged");
    EXPECT_THAT(game.engine.Console().Errors(), Contains(AllOf(HasSubstr("Download " + url), HasSubstr(problem))));
    const fs::path folder = game.engine.DataFolder() / "persistent/patches" / version;
    EXPECT_TRUE(!fs::exists(folder) || fs::is_empty(folder / "Android")) << "the patch or a draft was stored";
  }
}

// A device took the patch numbered 7 in the format before games and versions, and keeps its record. The publisher
// packs the same patch again, with the same number, now for its game and version. The stored one is refused and
// deleted, as it should be, but the download is refused as well, "its number 7 is that of one already taken, which
// has other contents", at this start and every later one: the packaged module runs until a patch with a higher number
// comes, where the new one should replace the old one at the first download.
TEST_F(Launcher, TakesThePatchOfTheNewFormatThatReplacesAStoredOneOfTheOldUnderItsNumber) {
  const std::string current = game.PackPatch(Module::Patched, 7);
  const std::string old = InOlderFormat(current, assets::Bundle::kNumberedVersion, game.key.PrivateKey);
  const std::size_t head = assets::Bundle::kNumberedHeaderSize + LittleEndian(old, 8, 4);
  io::ReplaceFile(game.StoredPatch(), old);
  io::SetLastWriteTimeUtc(game.StoredPatch(), Utc(kPublished));
  // The record as the earlier format wrote it: the number and the digest, and no format.
  const Bytes digest = crypto::Digest(crypto::DigestAlgorithm::Sha256, AsBytes(old.substr(0, head)));
  protected_storage::Set(Launch::PatchRecord(kPatchName).Key(), "7 " + text::ToHex(digest));
  game.patches.Publish(kPatchName, current, kPublished + 60);

  for (int start = 0; start < 2; ++start) {
    game.Launch();
    game.RunToScene();
    game.Restart();
  }
  game.Launch();
  EXPECT_EQ(game.RunToScene(), "patched");
  EXPECT_THAT(game.engine.Console().Errors(), Not(Contains(HasSubstr("of one already taken"))));
  // From now on the number is bound to these contents again.
  const auto newest = Launch::PatchRecord(kPatchName).Newest();
  ASSERT_TRUE(newest);
  EXPECT_EQ(*newest, (assets::BundleStamp{7, assets::Bundle(game.StoredPatch(), game.key.PublicKey).Stamp()->Digest}));
}

TEST_F(Launcher, TakesNoRecordOfTheNewestPatchThatWasWrittenInTheClear) {
  // Protected storage would give such a value back as it is.
  preferences::SetString(Launch::PatchRecord(kPatchName).Key(), "9 " + std::string(64, '0'));
  game.patches.Publish(kPatchName, game.PackPatch(Module::Patched, 3), kPublished);
  game.Launch();
  EXPECT_EQ(game.RunToScene(), "patched");
}

TEST_F(Launcher, DeletesAStoredPatchOlderThanTheNewestItAcceptedAndDownloadsAfresh) {
  game.patches.Publish(kPatchName, game.PackPatch(Module::Patched, 2), kPublished + 60);
  game.Launch();
  ASSERT_EQ(game.RunToScene(), "patched");
  game.Restart();

  // The player puts an older patch in its place, dated so that the server finds it current.
  io::ReplaceFile(game.StoredPatch(), game.PackPatch(Module::Packaged, 1));
  io::SetLastWriteTimeUtc(game.StoredPatch(), Utc(kPublished + 60));
  game.Launch();
  game.RunToScene();
  EXPECT_THAT(game.engine.Console().Errors(),
              Contains(AllOf(HasSubstr("cannot be loaded, so it is deleted"), HasSubstr("lower than 2"))));
  EXPECT_FALSE(fs::exists(game.StoredPatch()));

  game.Restart();
  game.Launch();
  EXPECT_EQ(game.RunToScene(), "patched");
}

TEST_F(Launcher, AServerTimeInTheFutureHoldsBackNoNewerPatch) {
  constexpr std::int64_t k2100 = 4102444800;
  for (const bool onTheFile : {false, true}) {
    SCOPED_TRACE(onTheFile ? "a stored patch that an earlier build dated so" : "a time that the server sends");
    ForgetThePatch();
    game.patches.Publish(kPatchName, game.PackPatch(Module::Patched), onTheFile ? kPublished : k2100);
    game.Launch();
    ASSERT_EQ(game.RunToScene(), "patched");
    if (onTheFile) io::SetLastWriteTimeUtc(game.StoredPatch(), Utc(k2100));
    EXPECT_EQ(io::LastWriteTimeUtc(game.StoredPatch()) > DateTime::UtcNow(), onTheFile);
    game.Restart();

    game.Launch();
    EXPECT_EQ(game.RunToScene(), "patched") << "the same patch again";
    EXPECT_FALSE(game.engine.Console().Contains("NotModified")) << "the whole patch is asked for";
    game.Restart();

    game.patches.Publish(kPatchName, game.PackPatch(Module::Packaged, 2), kPublished + 60);
    game.Launch();
    EXPECT_EQ(game.RunToScene(), "packaged") << "the newer patch";
    EXPECT_EQ(io::LastWriteTimeUtc(game.StoredPatch()), Utc(kPublished + 60));
    game.Restart();

    game.Launch();
    game.RunToScene();
    EXPECT_TRUE(game.engine.Console().Contains("Download " + game.PatchUrl() + ":status code NotModified"));
    game.Restart();
  }
}

TEST_F(Launcher, RefusesAPatchThatClaimsMoreThanTheLargestSizeAsSoonAsItsIndexArrives) {
  StartOnceWithPatch();
  const std::string stored = io::ReadTextFile(game.StoredPatch());
  // The index claims 1 TiB, and the server sends 8 MiB and then stalls, as if more were on its way.
  game.patches.Publish(kPatchName,
                       ClaimingSize(game.PackPatch(Module::Packaged, 2), std::uint64_t{1} << 40) +
                           std::string(std::size_t{8} << 20, 'x'),
                       kPublished + 60);
  game.backend.Server().Once("/cdn/" + std::string(kPatchName), sandbox::Fault::StallMidBody);
  game.Launch();
  const fs::path folder = game.StoredPatch().parent_path();
  std::uintmax_t largestDraft = 0;
  game.engine.RunUntil([&] {
    std::error_code gone;  // A draft may go between the listing and its size.
    for (const auto& entry : fs::directory_iterator(folder, gone)) {
      const std::uintmax_t size = entry.file_size(gone);
      if (!gone && entry.path() != game.StoredPatch()) largestDraft = std::max(largestDraft, size);
    }
    return game.engine.Console().Contains("Download " + game.PatchUrl() + ":") || largestDraft > (1u << 20);
  });
  game.backend.Server().Release();
  EXPECT_EQ(game.RunToScene(), "patched");
  EXPECT_THAT(game.engine.Console().Errors(),
              Contains(HasSubstr(fmt::format("larger than the {} bytes allowed", BuildSettings().MaxPatchSize))));
  EXPECT_LT(largestDraft, 1u << 20);
  EXPECT_TRUE(io::ReadTextFile(game.StoredPatch()) == stored) << "the stored patch was replaced";
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1) << "a draft was left";
}

TEST_F(Launcher, TakesAPatchOfTheLargestSizeAndNoLarger) {
  const std::string patch = game.PackPatch(Module::Patched);
  game.patches.Publish(kPatchName, patch, kPublished);
  game.maxPatchSize = patch.size() - 1;
  game.Restart();
  game.Launch();
  EXPECT_EQ(game.RunToScene(), "packaged");
  EXPECT_THAT(game.engine.Console().Errors(),
              Contains(HasSubstr(fmt::format("larger than the {} bytes allowed", patch.size() - 1))));
  const fs::path folder = game.StoredPatch().parent_path();
  EXPECT_TRUE(!fs::exists(folder) || fs::is_empty(folder)) << "a draft was left";

  game.maxPatchSize = patch.size();
  game.Restart();
  game.Launch();
  EXPECT_EQ(game.RunToScene(), "patched");
}

TEST(PatchAtBuildTime, IsSignedWithTheKeyThatTheBuildMadeAndHasTheNumberGameAndVersionItGave) {
  TempFolder data;
  const auto publicKey = text::ParseHex(io::ReadTextFile(BUILT_PATCH "/patch.public").substr(0, 64));
  ASSERT_TRUE(publicKey);
  const assets::Bundle built(BUILT_PATCH "/hotfix", *publicKey);
  EXPECT_EQ(built.Stamp()->Sequence, 7u);
  EXPECT_EQ(built.HeaderTarget(), (assets::BundleTarget{kGame, "1.0"}));
  LauncherGame game(data.Path(), {.PublicKey = *publicKey});
  game.patches.Publish(kPatchName, io::ReadTextFile(BUILT_PATCH "/hotfix"), kPublished);
  game.Launch();
  EXPECT_EQ(game.RunToScene(), "patched");
}

// The player keeps a copy of an older signed patch, lets the launcher accept a newer one, and ends the game by a kill
// before anything else is saved, as a force stop or a crash of the new code does. The record of the newest patch lived
// only among the unsaved preferences, so it is gone, while the newer patch itself was synced to the disk. The player
// then puts the older patch in its place: it is not older than any record, and runs. It should have been refused as
// older than the newest patch accepted, and the packaged module should have started.
TEST(LauncherKilled, AKillAfterANewerPatchWasAcceptedLetsNoOlderOneInItsPlace) {
  TempFolder data;
  const crypto::Ed25519KeyPair key = crypto::GenerateEd25519KeyPair();
  const bool accepted = KillWhenReady([&](const std::function<void()>& ready) {
    LauncherGame game(data.Path(), key);
    game.patches.Publish(kPatchName, game.PackPatch(Module::Packaged, 2), kPublished + 60);
    game.Launch();
    game.RunToScene();
    if (game.engine.Console().Contains("The game logic starts: packaged") && fs::exists(game.StoredPatch())) ready();
  });
  ASSERT_TRUE(accepted) << "the child did not run the newer patch";

  LauncherGame game(data.Path(), key);  // Its backend offers no patch, so the stored one must do.
  io::ReplaceFile(game.StoredPatch(), game.PackPatch(Module::Patched, 1));
  game.Launch();
  EXPECT_EQ(game.RunToScene(), "packaged") << "the older patch ran";
  EXPECT_THAT(game.engine.Console().Errors(), Contains(HasSubstr("lower than 2")));
}

TEST(LauncherKilled, AKillInTheMiddleOfADownloadLeavesAPatchThatLoads) {
  TempFolder data;
  const crypto::Ed25519KeyPair key = crypto::GenerateEd25519KeyPair();
  const bool midway = KillWhenReady([&](const std::function<void()>& ready) {
    LauncherGame game(data.Path(), key);
    game.patches.Publish(kPatchName, game.PackPatch(Module::Patched), kPublished);
    game.Launch();
    if (game.RunToScene() != "patched") return;
    game.Restart();

    // A newer patch whose download stalls halfway, until the kill.
    const std::string newer = game.PackPatch(Module::Packaged, 2);
    game.patches.Publish(kPatchName, newer, kPublished + 60);
    game.backend.Server().Once("/cdn/" + std::string(kPatchName), sandbox::Fault::StallMidBody);
    game.Launch();
    const fs::path folder = game.StoredPatch().parent_path();
    game.engine.RunUntil([&] {
      for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path() != game.StoredPatch() && entry.file_size() >= newer.size() / 2) return true;
      }
      return false;
    });
    ready();
  });
  ASSERT_TRUE(midway) << "the child did not reach the middle of the download";

  LauncherGame game(data.Path(), key);  // Its backend has no patch: the stored one must do.
  game.Launch();
  EXPECT_EQ(game.RunToScene(), "patched");
  EXPECT_EQ(io::LastWriteTimeUtc(game.StoredPatch()), Utc(kPublished));
}

}  // namespace
}  // namespace Orvalis::test
