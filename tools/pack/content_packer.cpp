#include "tools/pack/content_packer.h"

#include <fmt/core.h>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "orvalis/base/crypto/digest.h"
#include "orvalis/base/crypto/ed25519.h"
#include "orvalis/base/io/file.h"
#include "orvalis/base/io/path.h"
#include "orvalis/base/json/json.h"
#include "orvalis/base/text/ascii.h"
#include "orvalis/base/text/encoding.h"
#include "orvalis/base/text/guid.h"
#include "orvalis/platform/assets/content/catalog.h"
#include "tools/pack/bundle_writer.h"

namespace Orvalis::tools {
namespace {

namespace fs = std::filesystem;
using assets::CatalogFile;

constexpr std::string_view kManifestName = "content.json";
constexpr std::string_view kJsonSuffix = ".json";
constexpr std::string_view kBundleSuffix = ".bundle";
constexpr std::string_view kNotInBundleNames("/\\\0", 3);

struct Rule {
  std::string Path;
  std::optional<std::string> Address;
  std::optional<std::string> Guid;
  std::optional<std::string> Bundle;
  std::vector<std::string> Labels;

  static constexpr auto kFields = std::tuple{
      json::Field("path", &Rule::Path).Required(), json::Field("address", &Rule::Address),
      json::Field("guid", &Rule::Guid), json::Field("bundle", &Rule::Bundle), json::Field("labels", &Rule::Labels)};

  bool Covers(const std::string& file) const { return Path.ends_with('/') ? file.starts_with(Path) : file == Path; }
};

struct Manifest {
  std::vector<Rule> Rules;

  static constexpr auto kFields = std::tuple{json::Field("rules", &Manifest::Rules)};
};

/// One file on its way into a bundle.
struct Item {
  std::string File;
  fs::path Source;
  CatalogFile::Entry Entry;
};

template <class Step>
void Blame(const fs::path& file, Step step) {
  try {
    step();
  } catch (const Error& error) {
    throw FormatError(fmt::format("{}: {}", file.string(), error.Message()));
  }
}

/// By their paths below the folder, and so in an order that does not depend on the disk.
std::map<std::string, fs::path> ListFiles(const fs::path& content, const Additions& additions) {
  std::map<std::string, fs::path> files;
  for (fs::recursive_directory_iterator entry(content), end; entry != end; ++entry) {
    if (entry->path().filename().native().starts_with('.')) {
      entry.disable_recursion_pending();
    } else if (entry->is_regular_file()) {
      files.emplace(entry->path().lexically_relative(content).generic_string(), entry->path());
    } else if (entry->is_symlink()) {
      throw ArgumentError(fmt::format("{} is a link that does not lead to a file.", entry->path().string()));
    }
  }
  files.erase(std::string(kManifestName));

  for (const auto& [file, source] : additions) {
    if (!fs::is_regular_file(source)) throw ArgumentError(fmt::format("{} is not a file.", source.string()));
    if (!files.emplace(file, source).second) throw ArgumentError(fmt::format("The content has {} already.", file));
  }
  return files;
}

Item MakeItem(const std::string& file, const fs::path& source) {
  Item item{file, source, {.Address = file, .Bundle = "content.bundle"}};
  const Bytes digest = crypto::Digest(crypto::DigestAlgorithm::Sha256, AsBytes(file));
  item.Entry.Guid = text::ToHex(ByteView(digest).first(16));
  if (file.ends_with(kJsonSuffix)) {
    item.Entry.Address.resize(file.size() - kJsonSuffix.size());
    const std::string text = io::ReadTextFile(source);
    Blame(source, [&] { json::Parse(text); });
  }
  return item;
}

std::string CatalogGuid(const std::string& text) {
  if (text.empty()) return text;
  if (const auto guid = Guid::TryParse(text)) return guid->ToCompactString();
  throw FormatError(fmt::format("\"{}\" is not a GUID.", text));
}

std::string BundleFile(const std::string& name) {
  if (!name.empty() && name.find_first_of(kNotInBundleNames) == std::string::npos) {
    return name + std::string(kBundleSuffix);
  }
  throw FormatError(fmt::format("\"{}\" cannot be the name of a bundle.", name));
}

void Apply(const Rule& rule, std::vector<Item>& items) {
  bool used = false;
  for (auto& [file, source, entry] : items) {
    if (!rule.Covers(file)) continue;
    used = true;
    if (rule.Address) entry.Address = *rule.Address;
    if (rule.Guid) entry.Guid = CatalogGuid(*rule.Guid);
    if (rule.Bundle) entry.Bundle = BundleFile(*rule.Bundle);
    entry.Labels.insert(entry.Labels.end(), rule.Labels.begin(), rule.Labels.end());
  }
  if (!used) throw FormatError(fmt::format("No file matches \"{}\". A folder's path ends with \"/\".", rule.Path));
}

void ApplyManifest(const fs::path& path, std::vector<Item>& items) {
  const auto text = io::ReadTextFileIfExists(path);
  if (!text) return;
  Blame(path, [&] {
    const Manifest manifest = json::Read<Manifest>(*text, {.RefuseUnknownMembers = true}).value_or(Manifest());
    for (const Rule& rule : manifest.Rules) Apply(rule, items);
  });
}

/// Only a label may stand for several assets.
void RequireDistinctKeys(const std::vector<Item>& items) {
  std::map<std::string_view, const Item*> owners;
  const auto requireFree = [&](const std::string& key, const Item& item) {
    const auto owner = owners.find(key);
    if (owner == owners.end() || owner->second == &item) return;
    throw FormatError(fmt::format("{} and {} both have the key \"{}\".", owner->second->File, item.File, key));
  };
  for (const Item& item : items) {
    if (item.Entry.Address.empty()) throw FormatError(fmt::format("{} has an empty address.", item.File));
    for (const std::string* key : {&item.Entry.Address, &item.Entry.Guid}) {
      requireFree(*key, item);
      if (!key->empty()) owners.emplace(*key, &item);
    }
  }
  for (const Item& item : items) {
    for (const std::string& label : item.Entry.Labels) requireFree(label, item);
  }
}

std::set<std::string> BundlesOfPreviousCatalog(const fs::path& path) {
  CatalogFile catalog;
  try {
    catalog = json::Read<CatalogFile>(io::ReadTextFileIfExists(path).value_or("")).value_or(CatalogFile());
  } catch (const json::Error&) {
    return {};  // Packing again is how a damaged catalog is mended.
  }
  std::set<std::string> names;
  for (const CatalogFile::Entry& entry : catalog.Assets) names.insert(entry.Bundle);
  return names;
}

/// Whether `BundleFile` could have given the name.
bool IsBundleFile(std::string_view name) {
  return name.size() > kBundleSuffix.size() && name.ends_with(kBundleSuffix) &&
         name.find_first_of(kNotInBundleNames) == std::string_view::npos;
}

bool IsOneOf(const fs::path& path, const std::vector<fs::path>& files) {
  return std::ranges::any_of(files, [&](const fs::path& file) {
    std::error_code error;
    return fs::equivalent(path, file, error);
  });
}

/// Removes the bundles that only the previous catalog named. That catalog may be damaged or edited by hand, so a name
/// counts only if the packer could have written it: one that `BundleFile` gives, of a plain file directly in `output`
/// that is none of the files just `written`. Gives the names of the files left alone.
std::vector<std::string> RemoveStaleBundles(const fs::path& output, const std::set<std::string>& names,
                                            const std::vector<fs::path>& written) {
  std::vector<std::string> leftAlone;
  for (const std::string& name : names) {
    const fs::path path = output / name;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    const bool bundleName = IsBundleFile(name);
    if (bundleName && fs::is_regular_file(status) && !IsOneOf(path, written)) {
      fs::remove(path);
    } else if (!bundleName || fs::exists(status)) {  // A bundle that is gone already is no news.
      leftAlone.push_back(name);
    }
  }
  return leftAlone;
}

bool HoldsKey(const fs::path& file, ByteView key) {
  const std::optional<Bytes> held = KeyInFile(file);
  return held && std::ranges::equal(*held, key);
}

PackReport Write(const std::vector<Item>& items, const fs::path& output) {
  CatalogFile catalog;
  std::map<std::string, std::vector<BundleItem>> bundles;
  for (const auto& [file, source, entry] : items) {
    catalog.Assets.push_back(entry);
    bundles[entry.Bundle].push_back({entry.Address, file, source});
  }

  const fs::path catalogPath = output / CatalogFile::kName;
  std::set<std::string> stale = BundlesOfPreviousCatalog(catalogPath);
  std::erase_if(stale, [&](const std::string& name) { return bundles.contains(name); });
  std::vector<fs::path> written{catalogPath};
  for (const auto& [name, contents] : bundles) WriteBundle(written.emplace_back(output / name), contents);
  io::ReplaceFile(catalogPath, json::Write(catalog, json::Layout::Indented) + '\n');
  return {items.size(), bundles.size(), RemoveStaleBundles(output, stale, written)};
}

std::vector<Item> Collect(const fs::path& content, const fs::path& output, const Additions& additions) {
  if (!fs::is_directory(content)) throw ArgumentError(fmt::format("{} is not a folder.", content.string()));
  if (io::IsInside(content, output)) throw ArgumentError("The output must lie outside the content folder.");

  std::vector<Item> items;
  for (const auto& [file, source] : ListFiles(content, additions)) items.push_back(MakeItem(file, source));
  ApplyManifest(content / kManifestName, items);
  RequireDistinctKeys(items);
  return items;
}

}  // namespace

PackReport PackContent(const fs::path& content, const fs::path& output, const Additions& additions) {
  return Write(Collect(content, output / CatalogFile::kName, additions), output);
}

PackReport PackPatch(const fs::path& content, const fs::path& output, ByteView privateKey, std::uint64_t sequence,
                     const assets::BundleTarget& target, const Additions& additions) {
  std::vector<BundleItem> bundled;
  for (const auto& [file, source, entry] : Collect(content, output, additions)) {
    // Every device would hold it, and anyone could sign patches with it.
    if (HoldsKey(source, privateKey)) {
      throw ArgumentError(
          fmt::format("{} holds the private key that signs the patch, which would ship in it. Keep "
                      "the key out of the content.",
                      source.string()));
    }
    bundled.push_back({entry.Address, file, source});
  }
  WriteSignedBundle(output, bundled, privateKey, sequence, target);
  return {bundled.size(), 1};
}

Bytes ReadKeyFile(const fs::path& path) {
  const std::string text = io::ReadTextFile(path);
  const auto key = text::ParseHex(text::TrimAscii(std::string_view(text).substr(0, text.find('\n'))));
  if (!key || key->size() != crypto::kEd25519KeySize) {
    throw FormatError(fmt::format("{} does not hold a key of 64 hexadecimal digits.", path.string()));
  }
  return *key;
}

std::optional<Bytes> KeyInFile(const fs::path& path) {
  constexpr std::uintmax_t kLargestKeyFile = 256;
  std::error_code error;
  if (!fs::is_regular_file(path, error) || fs::file_size(path, error) > kLargestKeyFile || error) return std::nullopt;
  try {
    return ReadKeyFile(path);
  } catch (const Error&) {
    return std::nullopt;
  }
}

void RequirePublicHalf(const fs::path& keyFile, const fs::path& publicFile) {
  RefuseSwapped(keyFile, publicFile);
  if (crypto::Ed25519PublicKey(ReadKeyFile(keyFile)) != ReadKeyFile(publicFile)) {
    throw FormatError(
        fmt::format("{} is not the public half of the key in {}.", publicFile.string(), keyFile.string()));
  }
}

void RefuseSwapped(const fs::path& keyFile, const fs::path& publicFile) {
  // Both hold 64 hexadecimal digits, so only the relation between them tells which is which.
  const auto key = KeyInFile(keyFile), publicKey = KeyInFile(publicFile);
  if (key && publicKey && crypto::Ed25519PublicKey(*publicKey) == *key) {
    throw FormatError(fmt::format("{} is the private key and {} its public half: they are swapped.",
                                  publicFile.string(), keyFile.string()));
  }
}

Bytes MakeKeyFile(const fs::path& path) {
  if (!io::IsFile(path)) {
    const crypto::Ed25519KeyPair pair = crypto::GenerateEd25519KeyPair();
    io::ReplaceFile(path, text::ToHex(pair.PrivateKey) + '\n', io::FileAccess::OwnerOnly);
  }
  return crypto::Ed25519PublicKey(ReadKeyFile(path));
}

}  // namespace Orvalis::tools
