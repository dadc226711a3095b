#pragma once

#include <string>

#include "orvalis/base/json/value.h"
#include "orvalis/platform/scene/template.h"

namespace Orvalis::internal {

/// What is wrong with the node at `Path`, which is empty for the root and otherwise begins with "/".
struct NodeError : FormatError {
  NodeError(std::string path, std::string problem) : FormatError(std::move(problem)), Path(std::move(path)) {}

  std::string Path;
};

/// The root node with the theme's styles merged in, at every depth. In the result "children" is a list of objects that
/// each have a name. Throws `NodeError`.
json::Object ApplyStyles(const json::Value& root, const Theme& theme);

/// Replaces each "@name" in `fields` by that colour. Throws `KeyNotFoundError`.
json::Value ApplyColors(const json::Value& fields, const Theme& theme);

}  // namespace Orvalis::internal
