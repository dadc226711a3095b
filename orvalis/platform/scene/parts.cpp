/*
 * Words and throws the error for a part that could not be bound: a null `node` means the path led
 * nowhere, otherwise the node lacks the component.
 */
#include "orvalis/platform/scene/parts.h"

#include <string>

#include "orvalis/base/type_name.h"

namespace Orvalis::internal {

void ThrowMissingPart(const std::type_info& owner, const SceneObject& root, std::string_view path,
                      const SceneObject* node, const std::type_info& part) {
  const std::string where = "\"" + std::string(path) + "\" below \"" + root.Path() + "\"";
  throw MissingObjectError(TypeName(owner) + " has no part at " + where + ": " +
                           (node ? "the node has no " + TypeName(part) + "." : "there is no such node."));
}

}  // namespace Orvalis::internal
