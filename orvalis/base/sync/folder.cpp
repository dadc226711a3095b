#include "orvalis/base/sync/folder.h"

#include <mutex>
#include <optional>
#include <set>

#include "orvalis/base/async/combine.h"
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

struct Outcomes {
  void Add(fs::path file, FileSyncResult result) {
    const std::scoped_lock lock(Mutex);
    List.push_back({std::move(file), result});
  }

  std::mutex Mutex;
  std::vector<FileOutcome> List;
};

fs::path NameOf(const FileEntry& entry) { return text::Replace(entry.path, "\\", "/"); }

std::optional<fs::path> FileOf(const fs::path& folder, const FileEntry& entry) {
  const auto file = io::ResolveInside(folder, NameOf(entry));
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
  if (co_await RunOnPool([&] { return HasDigest(transfer.File, transfer.Md5); }).Anywhere()) {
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

Task<> UpdateAndRecord(Fetcher fetcher, Transfer transfer, std::shared_ptr<Outcomes> outcomes) {
  const FileSyncResult result = co_await Update(fetcher, transfer).Anywhere();
  outcomes->Add(std::move(transfer.File), result);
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
  const auto outcomes = std::make_shared<Outcomes>();
  std::set<fs::path> taken = ListedFiles(folder, manifest);
  std::vector<Task<>> updates;
  for (const FileEntry& entry : manifest.files) {
    if (const auto file = FileOf(folder, entry)) {
      Transfer transfer{UrlOf(remoteRoot, NameOf(entry)), *file, ReserveTemporary(taken, *file), entry.md5};
      updates.push_back(UpdateAndRecord(fetcher, std::move(transfer), outcomes));
    } else {
      outcomes->Add(folder / NameOf(entry), FileSyncResult::DownloadFailed);
    }
  }
  co_await WhenAll(std::move(updates)).Anywhere();
  co_return std::move(outcomes->List);
}

}  // namespace Orvalis::sync
