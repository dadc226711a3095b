#include "orvalis/launcher/internal/patch_terms.h"

#include <fmt/core.h>

#include <charconv>
#include <utility>

#include "orvalis/base/error.h"
#include "orvalis/base/io/file.h"
#include "orvalis/base/text/encoding.h"
#include "orvalis/platform/build_settings.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/device/preferences.h"
#include "orvalis/platform/device/protected_storage.h"

namespace Launch {
namespace {

using namespace Orvalis;
using assets::BundleStamp;

constexpr std::size_t kDigestSize = 32;

/// "<sequence> <digest in hexadecimal> <the signed bundles' format>". The digest covers a header, so a patch packed
/// again in a later format has another one under the same number.
std::string Write(const BundleStamp& stamp) {
  return fmt::format("{} {} {}", stamp.Sequence, text::ToHex(stamp.Digest), assets::Bundle::kSignedVersion);
}

/// A record of a patch in an earlier format, which had no third field, keeps its number and drops its digest: the same
/// patch in this format may come under that number once, and nothing lower.
std::optional<BundleStamp> Read(std::string_view text) {
  const std::size_t space = text.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  BundleStamp stamp;
  const auto [end, error] = std::from_chars(text.data(), text.data() + space, stamp.Sequence);
  std::string_view rest = text.substr(space + 1);
  const std::size_t formatAt = rest.find(' ');
  const std::string_view format = formatAt == std::string_view::npos ? "" : rest.substr(formatAt + 1);
  auto digest = text::ParseHex(rest.substr(0, formatAt));
  if (error != std::errc() || end != text.data() + space || !digest || digest->size() != kDigestSize) {
    return std::nullopt;
  }
  if (format == std::to_string(assets::Bundle::kSignedVersion)) stamp.Digest = std::move(*digest);
  return stamp;
}

/// The newer of two, and `first` when they are as new.
std::optional<BundleStamp> Newer(std::optional<BundleStamp> first, std::optional<BundleStamp> second) {
  return second && (!first || second->Sequence > first->Sequence) ? second : first;
}

}  // namespace

PatchRecord::PatchRecord(const std::string& patchName) : key_("orvalis_accepted_patch#" + patchName) {}

std::optional<BundleStamp> PatchRecord::Newest() const {
  try {
    // Protected storage gives a value in the clear back as it is, which anyone could have written.
    const std::string stored = preferences::GetString(key_);
    if (!protected_storage::IsSealed(stored)) return std::nullopt;
    const auto opened = protected_storage::Open(key_, stored);
    return opened ? Read(*opened) : std::nullopt;
  } catch (const Error& error) {
    console::Error(fmt::format("The record of the newest patch cannot be read: {}", error.what()));
    return std::nullopt;
  }
}

void PatchRecord::Accept(const BundleStamp& stamp) const noexcept {
  try {
    const auto newest = Newest();
    const bool contentsKnown = newest && !newest->Digest.empty();
    if (newest && (newest->Sequence > stamp.Sequence || (newest->Sequence == stamp.Sequence && contentsKnown))) return;
    protected_storage::Set(key_, Write(stamp));
    // On the disk before the patch runs, so that a kill then cannot lose the record.
    preferences::Save();
  } catch (const std::exception& error) {
    console::Error(fmt::format("The newest patch cannot be recorded: {}", error.what()));
  }
}

PatchTerms PatchTerms::OfBuild(const std::string& patchName, assets::BundleTarget target) {
  const BuildSettings& settings = BuildSettings::Current();
  return {.PublicKey = settings.PatchPublicKey,
          .MaxSize = settings.MaxPatchSize,
          .Record = PatchRecord(patchName),
          .Target = std::move(target)};
}

assets::SignedBundleRules PatchTerms::ToReplace(const std::filesystem::path& file) const {
  std::optional<BundleStamp> stored;
  try {
    // A link or a pipe in its place vouches for nothing either, and is never opened: the download replaces it.
    if (io::IsPlainFile(file)) stored = assets::Bundle(file, PublicKey, {.Target = Target}).Stamp();
  } catch (const Error&) {
    // A stored patch that is missing, does not verify or is for another game or version vouches for nothing, and is
    // replaced or deleted anyway.
  }
  return {.MaxSize = MaxSize, .Floor = Newer(Record.Newest(), std::move(stored)), .Target = Target};
}

assets::SignedBundleRules PatchTerms::ToLoad() const {
  return {.MaxSize = MaxSize, .Floor = Record.Newest(), .Target = Target};
}

}  // namespace Launch
