/*
 * Fills a record from a data asset's JSON, provided that the class named in the file is the
 * record's own.
 */
#include "orvalis/platform/assets/data_asset.h"

#include "orvalis/base/type_name.h"

namespace Orvalis::assets::internal {

bool ReadDataAsset(const Asset& asset, void* record, const json::Type& type) {
  json::Value document = json::Parse(AsText(*asset.Content()));
  const json::Value* typeName = document.Find("$type");
  if (!typeName) throw json::ShapeError("A data asset is an object that names its class in \"$type\".");
  if (typeName->AsString() != TypeName(type.Id)) return false;
  // The reader refuses members that the record does not declare, so the class name must go first.
  document.AsObject().Erase("$type");

  const json::Settings settings{.RefuseUnknownMembers = true};
  json::Reader(settings).Read(document, record, type);
  return true;
}

}  // namespace Orvalis::assets::internal
