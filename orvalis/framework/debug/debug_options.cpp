/*
 * Turns the rows of a data asset into typed actions and carries them out. Reading goes from
 * `DebugOptionTable` through the codec of `OptionList` to `ToEntry`, and a row is checked on the
 * way, before it joins the list. The table is held in a slot of the current runtime, where
 * `Invoke` and `Register` both reach it through `Options`. Both lead to `Run`, which broadcasts a
 * message or changes the stored preferences.
 */
#include "orvalis/framework/debug/debug_options.h"

#include <set>
#include <vector>

#include "orvalis/base/async/runtime.h"
#include "orvalis/base/json/json.h"
#include "orvalis/framework/messenger.h"
#include "orvalis/platform/assets/data_asset.h"
#include "orvalis/platform/assets/resources.h"
#include "orvalis/platform/device/preferences.h"

namespace brinnet {
namespace {

namespace json = Orvalis::json;

using D = DebugOptions;
using CheatCMD = D::CheatCMD;
using BattleCMD = D::BattleCMD;
using Type = D::Type;
using SpawnItemPath = D::SpawnItemPath;
using SpawnAIPath = D::SpawnAIPath;
using PostMail = D::PostMail;
using ClearPreferences = D::ClearPreferences;
using HotfixLocal = D::HotfixLocal;
using HotfixRemote = D::HotfixRemote;

/// The buttons, in the library's assets. A game that ships a file of the same path in its own resources replaces them.
constexpr std::string_view kOptionsFile = "Framework/debug_options";

/// What a button does that needs no argument.
ORVALIS_ENUM(Deed, std::uint8_t, PostMail, ClearPreferences, HotfixLocal, HotfixRemote);

/// A row of the file: a button, with exactly one of the members from "cheat" on.
struct Row {
  std::string Method;
  std::string Category;
  std::optional<std::string> Label;  // The method's name when left out.
  std::optional<std::int32_t> SortKey;
  std::optional<CheatCMD> Cheat;
  std::optional<BattleCMD> Battle;
  std::optional<Type> Passive;
  std::optional<std::string> SpawnItem;
  std::optional<std::string> SpawnAI;
  std::optional<Deed> Does;

  // The reader insists on a method and a category alone; that a row has exactly one action is left
  // to `ToEntry`.
  static constexpr auto kFields = std::tuple{json::Field("method", &Row::Method).Required(),
                                             json::Field("category", &Row::Category).Required(),
                                             json::Field("label", &Row::Label),
                                             json::Field("sortKey", &Row::SortKey),
                                             json::Field("cheat", &Row::Cheat),
                                             json::Field("battle", &Row::Battle),
                                             json::Field("passive", &Row::Passive),
                                             json::Field("spawnItem", &Row::SpawnItem),
                                             json::Field("spawnAI", &Row::SpawnAI),
                                             json::Field("does", &Row::Does)};
};

// An empty optional passes, as a row leaves out the actions it does not take. A `Type` of 5 is
// refused, since the named values go from 4 to 7.
template <class E>
void RequireNamed(const std::optional<E>& value, const json::Reader& reader) {
  if (value && !Orvalis::IsDefined(*value)) reader.Fail("the number names no value of the enumeration");
}

D::Entry ToEntry(Row row, const json::Reader& reader) {
  if (row.Method.empty() || row.Category.empty()) reader.Fail("an option needs a method and a category");
  // Each `has_value` counts as 0 or 1: a row with both cheat and spawnAI gives 2, a row with no
  // action gives 0, and both fail.
  const int actions = row.Cheat.has_value() + row.Battle.has_value() + row.Passive.has_value() +
                      row.SpawnItem.has_value() + row.SpawnAI.has_value() + row.Does.has_value();
  if (actions != 1)
    reader.Fail("an option does one thing, named by cheat, battle, passive, spawnItem, spawnAI or does");
  RequireNamed(row.Cheat, reader);
  RequireNamed(row.Battle, reader);
  RequireNamed(row.Passive, reader);
  RequireNamed(row.Does, reader);

  // The method is copied, not moved, because the label may fall back on it later in the same list.
  // `Does` starts as a zero `CheatCMD`; the count of 1 above means that one of the lines below
  // replaces it.
  D::Entry entry{row.Method, std::move(row.Category), row.Label.value_or(row.Method), row.SortKey, {}};
  if (row.Cheat) entry.Does = *row.Cheat;
  if (row.Battle) entry.Does = *row.Battle;
  if (row.Passive) entry.Does = *row.Passive;
  if (row.SpawnItem) entry.Does = SpawnItemPath{std::move(*row.SpawnItem)};
  if (row.SpawnAI) entry.Does = SpawnAIPath{std::move(*row.SpawnAI)};
  if (row.Does == Deed::PostMail) entry.Does = PostMail{};
  if (row.Does == Deed::ClearPreferences) entry.Does = ClearPreferences{};
  if (row.Does == Deed::HotfixLocal) entry.Does = HotfixLocal{};
  if (row.Does == Deed::HotfixRemote) entry.Does = HotfixRemote{};
  return entry;
}

/// The buttons in the file's order. Each method names one button, since `Invoke` finds a button by it.
struct OptionList {
  std::vector<D::Entry> Entries;
};

}  // namespace
}  // namespace brinnet

// Stands outside the unnamed namespace because a specialization must be declared in a namespace
// that encloses its template, and ahead of `DebugOptionTable`, whose options are read through it.
template <>
struct Orvalis::json::Codec<brinnet::OptionList> {
  static void Read(const Value& value, brinnet::OptionList& target, Reader& reader) {
    const Array& rows = reader.ExpectArray(value);
    std::set<std::string, std::less<>> methods;
    for (std::size_t index = 0; index < rows.size(); ++index) {
      // Lives until the end of the iteration, so that it covers the reading, `ToEntry` and the
      // duplicate check for this row.
      const Cursor::Step step(reader, index);
      brinnet::DebugOptions::Entry entry = brinnet::ToEntry(reader.ReadNew<brinnet::Row>(rows[index]), reader);
      // Has to come before the push, which moves the method's name out of `entry`.
      if (!methods.insert(entry.Method).second) reader.Fail("an earlier option has the same method");
      target.Entries.push_back(std::move(entry));
    }
  }
};

namespace brinnet {
namespace {

/// The data asset.
struct DebugOptionTable {
  std::vector<std::string> Note;  // For whoever edits the file.
  OptionList Options;

  static constexpr auto kFields = std::tuple{json::Field("note", &DebugOptionTable::Note),
                                             json::Field("options", &DebugOptionTable::Options).Required()};
};

// Kept once per runtime by `Slot`. The pointer keeps the asset alive, and with it the entries that
// `Options` hands out as a span.
struct Table {
  std::shared_ptr<const DebugOptionTable> File = Orvalis::assets::RequireResource<DebugOptionTable>(kOptionsFile);
};

}  // namespace

std::span<const DebugOptions::Entry> DebugOptions::Options() {
  return Orvalis::Runtime::Current().Slot<Table>().File->Options.Entries;
}

bool DebugOptions::Invoke(std::string_view method) {
  for (const Entry& entry : Options()) {
    if (entry.Method == method) {
      Run(entry.Does);
      return true;
    }
  }
  return false;
}

// The type that the action holds picks the overload, so a cheat and a battle command with the same
// number stay apart. `std::visit` must be able to call `Runner` with every alternative: a new one
// in `Action` does not compile until `Runner` accepts it.
void DebugOptions::Run(const Action& action) {
  struct Runner {
    void operator()(CheatCMD cmd) const { GMCheat(cmd); }
    void operator()(BattleCMD cmd) const { Messenger<BattleCMD>::Broadcast(MessageDef::MSG_GMBattle, cmd); }
    void operator()(Type type) const { SpawnPassive(static_cast<std::int32_t>(type)); }
    void operator()(const SpawnItemPath& item) const { SpawnItem(item.Path); }
    void operator()(const SpawnAIPath& monster) const { SpawnAI(monster.Path); }
    void operator()(PostMail) const { Messenger<>::Broadcast(MessageDef::MSG_GMPostMail); }
    void operator()(ClearPreferences) const { Orvalis::preferences::DeleteAll(); }
    void operator()(HotfixLocal) const { Orvalis::preferences::SetString(kHotfixLocalKey, "local"); }
    void operator()(HotfixRemote) const { Orvalis::preferences::Delete(kHotfixLocalKey); }
  };
  std::visit(Runner(), action);
}

void DebugOptions::Register(Orvalis::options::OptionPanel& panel) {
  for (const Entry& entry : Options()) {
    // The callback holds its own copy of the action, so it does not depend on the table staying
    // alive.
    panel.Add({entry.Category, entry.Label, entry.SortKey, [does = entry.Does] { Run(does); }});
  }
}

void DebugOptions::GMCheat(CheatCMD cmd) { Messenger<CheatCMD>::Broadcast(MessageDef::MSG_GMCheat, cmd); }
void DebugOptions::SpawnItem(std::string resPath) {
  Messenger<std::string>::Broadcast(MessageDef::MSG_GMSpawnItem, resPath);
}
void DebugOptions::SpawnAI(std::string resPath) {
  Messenger<std::string>::Broadcast(MessageDef::MSG_GMSpawnAI, resPath);
}
void DebugOptions::SpawnPassive(std::int32_t type) {
  Messenger<std::int32_t>::Broadcast(MessageDef::MSG_GMSpawnPassive, type);
}

}  // namespace brinnet
