#pragma once

#include <map>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>

#include "orvalis/base/json/field.h"
#include "orvalis/common/localization/localization.h"

namespace HostCommon::Wrapper {

/// One row of a term file: a key and a text in each language. A language goes by its field's name, "Chinese".
struct LocalizaitonTerm {
  std::string Key;
  std::string English;
  std::string ChineseTraditional;
  std::string Chinese;
  std::string Japanese;
  std::string Korean;
  std::string Spanish;
  std::string German;
  std::string Portuguese;
  std::string French;
  std::string Russian;
  std::string Polish;
  std::string FarsiIran;
  std::string ArabicEgypt;
  std::string Thai;
  std::string Vietnamese;

  /// The field of that exact name, or null.
  const std::string* Field(std::string_view name) const;

  /// Takes every text of `term` that is not blank. The key stays as it is.
  LocalizaitonTerm& Merge(const LocalizaitonTerm& term);

  bool operator==(const LocalizaitonTerm&) const = default;

  using Self = LocalizaitonTerm;
  static constexpr auto kFields = std::tuple{Orvalis::json::Field("Key", &Self::Key),
                                             Orvalis::json::Field("English", &Self::English),
                                             Orvalis::json::Field("ChineseTraditional", &Self::ChineseTraditional),
                                             Orvalis::json::Field("Chinese", &Self::Chinese),
                                             Orvalis::json::Field("Japanese", &Self::Japanese),
                                             Orvalis::json::Field("Korean", &Self::Korean),
                                             Orvalis::json::Field("Spanish", &Self::Spanish),
                                             Orvalis::json::Field("German", &Self::German),
                                             Orvalis::json::Field("Portuguese", &Self::Portuguese),
                                             Orvalis::json::Field("French", &Self::French),
                                             Orvalis::json::Field("Russian", &Self::Russian),
                                             Orvalis::json::Field("Polish", &Self::Polish),
                                             Orvalis::json::Field("FarsiIran", &Self::FarsiIran),
                                             Orvalis::json::Field("ArabicEgypt", &Self::ArabicEgypt),
                                             Orvalis::json::Field("Thai", &Self::Thai),
                                             Orvalis::json::Field("Vietnamese", &Self::Vietnamese)};
};

/// The real-name module's terms, kept in memory as they are imported from comma-separated term files. The header row
/// names the columns by the exact names of `LocalizaitonTerm`'s fields, in any order; other columns are ignored. Safe
/// from any thread.
class HostSimpleLocalization final : public Orvalis::Localize::ILocalization {
 public:
  /// Before the name of an error code, in the keys of error texts: "Err/Passwd_err".
  static constexpr std::string_view ERRPREFIX = kErrorKeyPrefix;
  /// The text resource with the module's terms, a Chinese and an English column for each text of its views.
  static constexpr std::string_view kTermFile = "RealName/RealNameLocalization";

  /// The term's text in the column `language`. A blank `language` stands for the one that the player reads, the
  /// term store's current language: "Chinese" while none is chosen; a Chinese one without a text of its own reads the
  /// "Chinese" column, and any other the "English" one, as the windows' captions fall back to English. A language that
  /// has no column, a key that no file had and an empty cell give `defaultStr`.
  std::string GetNetLocalization(std::string_view key, std::string_view language,
                                 std::string_view defaultStr) const override;

  /// Always true for a table that reads. A text without any row throws `ArgumentOutOfRangeError` and changes nothing;
  /// a row without a key throws `ArgumentError`, and the rows above it stay imported.
  ///
  /// Replace forgets every term first. AddNew puts each row in the place of the term of its key. Merge writes the
  /// row's texts that are not blank over the term of its key, or adds the row as a new term. None changes nothing.
  bool Import_CSV(std::string_view content, Orvalis::Localize::LocalizationUpdateMode mode) override;

 private:
  void Store(LocalizaitonTerm term, Orvalis::Localize::LocalizationUpdateMode mode);

  mutable std::shared_mutex mutex_;
  std::map<std::string, LocalizaitonTerm, std::less<>> termDictionary_;
};

}  // namespace HostCommon::Wrapper
