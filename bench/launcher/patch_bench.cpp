/*
 * Measures what the launcher's signed patch download costs against a plain libcurl transfer of the
 * same body. A bundle is built and signed on disk, read into memory and served from inside this
 * process, then fetched over loopback by both paths. Download runs the launcher's own coroutine
 * and checks the stored size, while BareDownload writes, hashes and syncs by hand. One figure is
 * the growth of resident memory, the other the ratio of the two times.
 */
#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "bench/support/figures.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/base/crypto/digest.h"
#include "orvalis/base/crypto/ed25519.h"
#include "orvalis/base/io/file.h"
#include "orvalis/base/scope_exit.h"
#include "orvalis/launcher/internal/patch_download.h"
#include "sandbox/device/device.h"
#include "sandbox/server/server.h"
#include "tools/pack/bundle_writer.h"

namespace Orvalis::bench {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPatchSize = 256 * 1024 * 1024;

void Require(bool condition, const char* what) {
  if (!condition) throw std::runtime_error(what);
}

/// A signed patch of one large asset, and a server that hands it out without copying it.
struct PatchServer {
  // The members below are initialised before this body runs, so the folder name, the keys and the
  // server can be used here.
  PatchServer() {
    const fs::path asset = folder / "asset";
    {
      // The inner block ends the file object before the bundle writer opens the asset by its path.
      io::AtomicFile file(asset);
      const Bytes piece(1024 * 1024, 0x5A);
      // 256 passes of 1 MiB make up the 256 MiB without ever holding the whole asset in memory.
      for (std::size_t written = 0; written < kPatchSize; written += piece.size()) file.Write(piece);
      file.Commit();
    }
    const tools::BundleItem item{"Assets/HotUpdateBuildCache/HotfixSourceData/Game.dll.bytes", "Game.dll.bytes", asset};
    tools::WriteSignedBundle(folder / "hotfix", {&item, 1}, Key.PrivateKey, 1, Target);
    fs::remove(asset);
    // The body is held once behind a shared pointer. Server and client share a process, so a copy
    // made for a reply would show up in the resident growth.
    Patch = std::make_shared<const std::string>(io::ReadTextFile(folder / "hotfix"));
    fs::remove(folder / "hotfix");
    Server.StopRecording();
    Server.On("/patch", sandbox::Reply::Shared(Patch).With("Last-Modified", "Fri, 01 Mar 2024 00:00:00 GMT"));
  }
  ~PatchServer() { fs::remove_all(folder); }

  // The process id keeps two runs at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("orvalis-bench-patch-" + std::to_string(getpid()));
  const crypto::Ed25519KeyPair Key = crypto::GenerateEd25519KeyPair();
  const assets::BundleTarget Target{.Game = "bench", .Version = "1.0"};
  std::shared_ptr<const std::string> Patch;
  sandbox::Server Server;
  const std::string Url = Server.Url("/patch");
};

void Download(const PatchServer& server, const fs::path& file) {
  // Without this a file left by the previous round could satisfy the size check at the end.
  fs::remove(file);
  // A build that ships patches this large allows them.
  Launch::PatchTerms terms{.PublicKey = server.Key.PublicKey,
                           .MaxSize = 2 * kPatchSize,
                           .Record = Launch::PatchRecord("hotfix"),
                           .Target = server.Target};
  // The lambda captures nothing and takes its arguments by value, so they live in the coroutine's
  // own frame and stay valid across its suspensions.
  [](std::string url, fs::path target, Launch::PatchTerms terms) -> Task<> {
    co_await SwitchTo(Context::Pool);  // So that nothing waits for a main thread.
    co_await Launch::DownloadPatch(std::move(url), std::move(target), std::move(terms));
  }(server.Url, file, std::move(terms))
                                                                        .Wait();
  Require(fs::file_size(file) == server.Patch->size(), "The patch was not stored.");
}

/// What any program would do with libcurl: write the body, hash it once, sync it.
void BareDownload(const std::string& url, const fs::path& file) {
  struct Sink {
    int Descriptor;
    crypto::Digester Sha256{crypto::DigestAlgorithm::Sha256};
  } sink{open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
  Require(sink.Descriptor >= 0, "The file could not be created.");
  // libcurl hands over size bytes, its other factor being 1. Any return value other than size
  // makes it abort the transfer, so a short or failed write surfaces as a failed perform.
  const curl_write_callback keep = [](char* bytes, std::size_t, std::size_t size, void* target) {
    auto& into = *static_cast<Sink*>(target);
    into.Sha256.Add({reinterpret_cast<const std::uint8_t*>(bytes), size});
    return write(into.Descriptor, bytes, size) == static_cast<ssize_t>(size) ? size : 0;
  };
  const std::unique_ptr<CURL, void (*)(CURL*)> easy(curl_easy_init(), curl_easy_cleanup);
  curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy.get(), CURLOPT_PROXY, "");
  // Keeps libcurl from using signals for its timeouts, which is needed where several threads run.
  curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, keep);
  curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &sink);
  Require(curl_easy_perform(easy.get()) == CURLE_OK, "The bare download failed.");
  // The digest is not compared with anything, so it has to be marked as used or the work could be
  // dropped.
  DoNotOptimize(sink.Sha256.Finish());
  fsync(sink.Descriptor);
  close(sink.Descriptor);
}

ORVALIS_BENCH(PatchDownload) {
  // Declared first and so destroyed last: its destructor removes the folder that holds the
  // device's data and both downloads.
  const PatchServer server;
  const Runtime runtime;
  sandbox::Device::Install(server.folder / "device");  // Whose preferences keep the newest patch.
  const fs::path file = server.folder / "patches" / "hotfix";
  const fs::path bare = server.folder / "bare";

  Report("Resident growth while a 256 MiB patch is downloaded and verified",
         ResidentGrowth([&] { Download(server, file); }), 16, "MiB");
  const Loop subject = [&](std::int64_t count) {
    while (count-- > 0) Download(server, file);
  };
  const Loop baseline = [&](std::int64_t count) {
    while (count-- > 0) BareDownload(server.Url, bare);
  };
  // With a limit of 1.25, a bare download of 400 ms leaves the launcher's one 500 ms.
  Report("That download, over bare libcurl writing the file with one SHA-256 pass and a sync", Ratio(subject, baseline),
         1.25, "x");
}

}  // namespace
}  // namespace Orvalis::bench
