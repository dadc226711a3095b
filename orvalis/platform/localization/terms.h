#pragma once

#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/async/event.h"

/// The term store: texts by key and language, and the language that the player reads. Any thread may read; only the
/// main thread loads tables and sets the language.
///
/// Languages go by their English names, in any case. A name that the tables lack is tried again without its region,
/// so "English (Canada)" and "English-CA" find "English"; the device's "ChineseSimplified" finds "Chinese".
namespace Orvalis::terms {

/// Adds the table in the resource file PATH.asset.json, whose texts win over those loaded before:
///
///     {"$type": "TermTable", "languages": ["English", "Chinese"],
///      "terms": {"menu/quit": {"English": "Quit", "Chinese": "退出"}}}
///
/// False if there is no such table. A damaged one throws `FormatError` and adds nothing.
ORVALIS_API bool Load(std::string_view path);

ORVALIS_API bool HasLanguage(std::string_view language);

/// Empty until it is set. A language that the tables have reads back as they spell it, any other as it was given.
ORVALIS_API std::string CurrentLanguage();
ORVALIS_API void SetCurrentLanguage(std::string_view language);

/// Empty if there is no such text. An empty `language` stands for the current one or, if the tables lack that language
/// altogether, for their first, so that no player faces blank labels.
ORVALIS_API std::string Translate(std::string_view key, std::string_view language = {});

/// Raised after the current language or the terms have changed.
ORVALIS_API Event<>& OnChanged();

}  // namespace Orvalis::terms
