#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/bytes.h"
#include "orvalis/platform/assets/content/bundle.h"

namespace Launch {

/// The newest patch that this device has accepted under one name: its stamp, sealed among the preferences, where it
/// can be neither forged nor brought from another name or device. Any thread.
class ORVALIS_API PatchRecord {
 public:
  /// For the patch that `LoadDll` names so, such as "1.0/Android/hotfix".
  explicit PatchRecord(const std::string& patchName);

  /// The preference that holds it.
  const std::string& Key() const { return key_; }

  /// None without a record, and for one that was changed, written in the clear, sealed elsewhere or cannot be read.
  std::optional<Orvalis::assets::BundleStamp> Newest() const;

  /// Records `stamp` unless the record is as high already, and saves the preferences at once, blocking. Never throws: a
  /// failure is logged, and the stored patch's own stamp stands in for the record.
  void Accept(const Orvalis::assets::BundleStamp& stamp) const noexcept;

 private:
  std::string key_;
};

/// What a patch must be to be stored or loaded under one name.
struct PatchTerms {
  /// The key of whoever signs the patches.
  Orvalis::Bytes PublicKey;
  /// The largest patch, in bytes.
  std::uint64_t MaxSize = 0;
  PatchRecord Record;
  /// The game and the version that the patch must be for.
  Orvalis::assets::BundleTarget Target;

  /// `BuildSettings::PatchPublicKey` and `MaxPatchSize`, for the patch of that name, which must be for `target`.
  static PatchTerms OfBuild(const std::string& patchName, Orvalis::assets::BundleTarget target);

  /// For a patch that is to replace the stored `file`. It must not be older than the record, nor than `file` itself
  /// where that is signed, for `Target`, and newer, or no record reads: deleting the record gains nothing while the
  /// patch is stored. A `file` that is no plain file, such as a symbolic link, is never opened and vouches for nothing.
  Orvalis::assets::SignedBundleRules ToReplace(const std::filesystem::path& file) const;
  /// For the stored patch itself, which must not be older than the record.
  Orvalis::assets::SignedBundleRules ToLoad() const;
};

}  // namespace Launch
