#include "orvalis/launcher/internal/patch_download.h"

#include <fmt/core.h>

#include "orvalis/base/http/client.h"
#include "orvalis/base/http/status.h"
#include "orvalis/base/http/uri.h"
#include "orvalis/base/io/file.h"
#include "orvalis/platform/assets/content/bundle.h"
#include "orvalis/platform/device/console.h"

namespace Launch {
namespace {

using namespace Orvalis;

constexpr int kOk = 200;

/// A time later than the device's now is no validator: the server would answer "not modified" until then.
DateTime Validator(DateTime time) { return time <= DateTime::UtcNow() ? time : EarliestFileTime(); }

/// A folder in the place of the patch would refuse every rename over it, and so every patch after it. It holds no
/// patch, so it goes aside, with all it holds, rather than being deleted.
void SetAsideFolder(const std::filesystem::path& file) {
  std::error_code unreadable;
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(file, unreadable))) return;
  console::Warning(fmt::format("A folder stood in the place of the patch {}; it is set aside as {}.", file.string(),
                               io::SetAside(file).string()));
}

/// Checks each piece on its way into the draft, so that the patch is read once, and a refused piece is never written.
Task<> Store(http::Response reply, std::filesystem::path file, PatchTerms terms) {
  co_await SwitchTo(Context::Pool);
  io::AtomicFile draft(file);
  // The log line names the address already.
  assets::SignedBundleCheck check("The patch", terms.PublicKey, terms.ToReplace(file));
  for (ByteView piece; !(piece = co_await reply.ReadChunk().Anywhere()).empty();) {
    check.Add(piece);
    draft.Write(piece);
  }
  check.Finish();
  if (const auto modified = reply.Headers().First("Last-Modified")) {
    if (const auto time = DateTimeOffset::TryParseHttp(*modified)) {
      draft.SetLastWriteTimeUtc(Validator(time->UtcDateTime()));
    }
  }
  SetAsideFolder(file);
  draft.Commit();
  terms.Record.Accept(*check.Stamp());
}

Task<> Fetch(std::string url, std::filesystem::path file, PatchTerms terms) {
  if (url.empty()) {
    throw InvalidOperationError(
        "No patch address is configured: the remote configuration was not read, or its Hotfix section names none.");
  }
  if (!http::Uri::IsAbsolute(url)) throw InvalidOperationError("The patch address is not absolute.");
  // What a run that was killed while it stored the patch left, which a patch that stays current would keep.
  io::RemoveAbandonedDrafts(file);
  // The time of what a link leads to would ask for another file than the one to be replaced.
  const DateTime since =
      io::IsPlainFile(file) ? Validator(io::LastWriteTimeUtc(file).value_or(EarliestFileTime())) : EarliestFileTime();
  http::Client client;
  http::Response reply =
      co_await client.Open(http::Request::Get(url, {{"If-Modified-Since", DateTimeOffset(since).ToHttpString()}}));
  if (reply.Status() != kOk) {
    console::Info("Download " + url + ":status code " + http::StatusName(reply.Status()));
    co_return;
  }
  co_await Store(std::move(reply), std::move(file), std::move(terms));
}

}  // namespace

DateTime EarliestFileTime() { return {1601, 1, 1, 0, 0, 0, DateTimeKind::Utc}; }

Task<> DownloadPatch(std::string url, std::filesystem::path file, PatchTerms terms) {
  try {
    co_await Fetch(url, std::move(file), std::move(terms));
  } catch (const std::exception& error) {
    console::Error(fmt::format("Download {}:{}", url, error.what()));
  }
}

}  // namespace Launch
