#pragma once

#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/error.h"
#include "orvalis/base/json/codec.h"
#include "orvalis/base/text/guid.h"

namespace Orvalis::assets {

/// A key or reference that cannot name any asset.
struct ORVALIS_API InvalidKeyError : Error {
  using Error::Error;
};

/// Names one asset of the content by its GUID, and so outlasts a change of its address. In JSON it is the GUID's text,
/// or null for none.
class ORVALIS_API AssetReference {
 public:
  AssetReference() = default;

  /// Any text is kept; a GUID is brought into the form that catalogs use.
  explicit AssetReference(std::string_view guid) {
    const auto parsed = Guid::TryParse(guid);
    key_ = parsed ? parsed->ToCompactString() : std::string(guid);
  }

  /// The key to load it by.
  const std::string& RuntimeKey() const { return key_; }

  /// Whether the key is a GUID, not whether an asset has it.
  bool IsValid() const { return Guid::TryParse(key_).has_value(); }

  std::string ToString() const { return '[' + key_ + ']'; }

  bool operator==(const AssetReference&) const = default;

 private:
  std::string key_;
};

/// A reference that is meant for a `T`.
template <class T>
class ORVALIS_API AssetReferenceTo : public AssetReference {
 public:
  using AssetReference::AssetReference;
};

}  // namespace Orvalis::assets

template <std::derived_from<Orvalis::assets::AssetReference> Reference>
struct Orvalis::json::Codec<Reference> {
  static void Read(const Value& value, Reference& target, Reader& reader) {
    target = value.IsNull() ? Reference() : Reference(reader.ExpectString(value));
  }
};
