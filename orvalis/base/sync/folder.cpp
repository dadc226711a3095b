#include "orvalis/base/sync/folder.h"

#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

#include "orvalis/base/async/combine.h"
#include "orvalis/base/io/file.h"
#include "orvalis/base/io/path.h"
#include "orvalis/base/sync/download.h"
#include "orvalis/base/text/encoding.h"
#include "orvalis/base/text/strings.h"

namespace Orvalis::sync {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporarySuffix = "_2";

struct Transfer {
  std::string Url;
  fs::path File;
  fs::path Temporary;
  std::string Md5;
};

/// What the workers of one sync share. Each takes the next transfer when it is done with its last.
struct Batch {
  void Record(fs::path file, FileSyncResult result) {
    const std::scoped_lock lock(Mutex);
    Outcomes.push_back({std::move(file), result});
  }

  std::vector<Transfer> Transfers;
  std::vector<std::exception_ptr> Failures;  // One place for each transfer.
  std::atomic<std::size_t> Next = 0;

  std::mutex Mutex;  // Guards what follows.
  std::vector<FileOutcome> Outcomes;
};

fs::path NameOf(const FileEntry& entry) { return text::Replace(entry.path, "\\", "/"); }

// Each file arrives as a temporary beside it and is renamed into place, so a link in its place goes, and only the
// folders on the way must keep to the folder.
std::optional<fs::path> FileOf(const fs::path& folder, const FileEntry& entry) {
  const auto file = io::ResolveInsideOnDisk(folder, NameOf(entry), io::FinalLink::Replaced);
  return file && file->has_filename() ? file : std::nullopt;
}

std::set<fs::path> ListedFiles(const fs::path& folder, const Manifest& manifest) {
  std::set<fs::path> files;
  for (const FileEntry& entry : manifest.files) {
    if (auto file = FileOf(folder, entry)) files.insert(*std::move(file));
  }
  return files;
}

/// Escaped, or "a#b" would be fetched as "a".
std::string UrlOf(std::string url, const fs::path& name) {
  for (const fs::path& part : name) url = Combine(url, text::PercentEncode(part.native()));
  return url;
}

/// Whether `path` is one of `files`, or a folder on the way to one. What lies below a path is sorted right behind it.
bool IsTaken(const std::set<fs::path>& files, const fs::path& path) {
  const auto next = files.lower_bound(path);
  return next != files.end() && (*next == path || io::IsInside(path, *next));
}

fs::path ReserveTemporary(std::set<fs::path>& taken, fs::path name) {
  do {
    name += kTemporarySuffix;
  } while (IsTaken(taken, name));
  taken.insert(name);
  return name;
}

Task<FileSyncResult> Update(Fetcher fetcher, Transfer transfer) {
  // A link in the place of a listed file is replaced whatever it leads to, which could change after the sync.
  const auto isUpToDate = [&] { return io::IsPlainFile(transfer.File) && HasDigest(transfer.File, transfer.Md5); };
  if (co_await RunOnPool(isUpToDate).Anywhere()) {
    co_return FileSyncResult::UpToDate;
  }
  if (!co_await fetcher.Download(transfer.Url, transfer.Temporary).Anywhere()) {
    std::error_code neverCreated;
    fs::remove(transfer.Temporary, neverCreated);
    fetcher.Log("[FileSync]download fail : " + transfer.Temporary.string());
    co_return FileSyncResult::DownloadFailed;
  }
  fs::rename(transfer.Temporary, transfer.File);
  fetcher.Log("[FileSync]Http Download: " + transfer.File.string());
  co_return FileSyncResult::Downloaded;
}

Task<> WorkOff(Fetcher fetcher, std::shared_ptr<Batch> batch) {
  for (std::size_t index = batch->Next++; index < batch->Transfers.size(); index = batch->Next++) {
    const Transfer& transfer = batch->Transfers[index];
    try {
      const FileSyncResult result = co_await Update(fetcher, transfer).Anywhere();
      batch->Record(transfer.File, result);
    } catch (...) {
      batch->Failures[index] = std::current_exception();
    }
  }
}

std::shared_ptr<Batch> Plan(const std::string& remoteRoot, const fs::path& folder, const Manifest& manifest) {
  const auto batch = std::make_shared<Batch>();
  std::set<fs::path> taken = ListedFiles(folder, manifest);
  for (const FileEntry& entry : manifest.files) {
    if (const auto file = FileOf(folder, entry)) {
      batch->Transfers.push_back({UrlOf(remoteRoot, NameOf(entry)), *file, ReserveTemporary(taken, *file), entry.md5});
    } else {
      batch->Record(folder / NameOf(entry), FileSyncResult::DownloadFailed);
    }
  }
  batch->Failures.resize(batch->Transfers.size());
  return batch;
}

}  // namespace

void DeleteUnlisted(const fs::path& folder, const Manifest& manifest,
                    const std::function<void(const fs::path&)>& onDelete) {
  if (!fs::is_directory(folder)) return;
  const std::set<fs::path> listed = ListedFiles(folder, manifest);
  for (const fs::directory_entry& found : fs::recursive_directory_iterator(folder)) {
    const fs::path file = found.path().lexically_normal();
    if (found.is_directory() || file.filename() == kManifestFile || listed.contains(file)) continue;
    if (onDelete) onDelete(file);
    fs::remove(file);
  }
}

Task<FileSyncResult> UpdateFile(Fetcher fetcher, std::string url, fs::path file, std::string md5) {
  return Update(fetcher, {std::move(url), file, fs::path(file) += kTemporarySuffix, std::move(md5)});
}

Task<std::vector<FileOutcome>> UpdateFiles(Fetcher fetcher, std::string remoteRoot, fs::path folder,
                                           Manifest manifest) {
  const auto batch = Plan(remoteRoot, folder, manifest);
  std::vector<Task<>> workers;
  while (workers.size() < kMostUpdatesAtOnce) workers.push_back(WorkOff(fetcher, batch));
  co_await WhenAll(std::move(workers)).Anywhere();

  for (const std::exception_ptr& failure : batch->Failures) {
    if (failure) std::rethrow_exception(failure);
  }
  co_return std::move(batch->Outcomes);
}

}  // namespace Orvalis::sync
