#include "orvalis/platform/localization/terms.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/text/ascii.h"
#include "orvalis/base/text/format.h"
#include "orvalis/platform/assets/data_asset.h"
#include "orvalis/platform/assets/resources.h"

namespace Orvalis::terms {
namespace {

struct TermTable {
  using TextByLanguage = std::map<std::string, std::string>;

  std::vector<std::string> Languages;
  std::map<std::string, TextByLanguage> Terms;

  static constexpr auto kFields =
      std::tuple{json::Field("languages", &TermTable::Languages), json::Field("terms", &TermTable::Terms)};
};

/// A misspelt language would otherwise lose its text without a word.
void RequireListedLanguages(const TermTable& table, std::string_view path) {
  for (const auto& [key, texts] : table.Terms) {
    for (const auto& [language, translation] : texts) {
      if (std::ranges::count(table.Languages, language) > 0) continue;
      throw FormatError(text::Format("The term {0} in {1} has the unlisted language {2}.", key, path, language));
    }
  }
}

struct Language {
  std::string Name;
  std::map<std::string, std::string, std::less<>> Texts;
};

struct Store {
  static Store& Current() { return Runtime::Current().Slot<Store>(); }

  Language* Named(std::string_view name) {
    const auto found =
        std::ranges::find_if(Languages, [&](const Language& each) { return text::EqualsIgnoreCase(each.Name, name); });
    return found == Languages.end() ? nullptr : &*found;
  }

  const Language* Closest(std::string_view name) {
    if (const Language* exact = Named(name)) return exact;
    const std::string_view withoutRegion = text::TrimAscii(name.substr(0, name.find_first_of("(-_")));
    if (const Language* general = Named(withoutRegion)) return general;
    return text::EqualsIgnoreCase(withoutRegion, "ChineseSimplified") ? Named("Chinese") : nullptr;
  }

  const Language* Shown() {
    if (const Language* chosen = Closest(Chosen)) return chosen;
    return Languages.empty() ? nullptr : &Languages.front();
  }

  void Add(const TermTable& table) {
    for (const std::string& name : table.Languages) {
      if (!Named(name)) Languages.push_back({name, {}});
    }
    for (const auto& [key, texts] : table.Terms) {
      for (const auto& [language, translation] : texts) Named(language)->Texts[key] = translation;
    }
  }

  std::mutex Mutex;
  std::vector<Language> Languages;
  std::string Chosen;
  Event<> Changed;
};

/// Runs `use` on the store, under its lock.
auto WithStore(const auto& use) {
  Store& store = Store::Current();
  const std::scoped_lock lock(store.Mutex);
  return use(store);
}

}  // namespace

bool Load(std::string_view path) {
  const auto table = assets::LoadResource<TermTable>(path);
  if (!table) return false;
  RequireListedLanguages(*table, path);
  WithStore([&](Store& store) { store.Add(*table); });
  OnChanged().Raise();
  return true;
}

bool HasLanguage(std::string_view language) {
  return WithStore([&](Store& store) { return store.Closest(language) != nullptr; });
}

std::string CurrentLanguage() {
  return WithStore([](Store& store) {
    const Language* known = store.Closest(store.Chosen);
    return known ? known->Name : store.Chosen;
  });
}

void SetCurrentLanguage(std::string_view language) {
  const std::string before = CurrentLanguage();
  WithStore([&](Store& store) { store.Chosen = language; });
  if (CurrentLanguage() != before) OnChanged().Raise();
}

std::string Translate(std::string_view key, std::string_view language) {
  return WithStore([&](Store& store) {
    const Language* source = language.empty() ? store.Shown() : store.Closest(language);
    if (!source) return std::string();
    const auto found = source->Texts.find(key);
    return found == source->Texts.end() ? std::string() : found->second;
  });
}

Event<>& OnChanged() { return Store::Current().Changed; }

}  // namespace Orvalis::terms
