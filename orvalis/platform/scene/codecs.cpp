#include "orvalis/platform/scene/codecs.h"

#include "orvalis/base/json/json.h"

namespace Orvalis::internal {

SceneObject& ReadNodeReference(const json::Value& path, json::Reader& reader) {
  const auto* place = std::any_cast<TemplatePlace>(&reader.Options().Context);
  if (!place) reader.Fail("a handle can be read only from a template");
  const std::string& text = reader.ExpectString(path);
  const auto node = (text.starts_with('/') ? place->Root : place->Node)->Find(text);
  if (!node) reader.Fail("there is no node \"" + text + "\"");
  return *node;
}

void ReadVector(const json::Value& value, std::span<float> target, json::Reader& reader) {
  const json::Array& numbers = reader.ExpectArray(value);
  const bool leavesOutZ = target.size() == 3 && numbers.size() == 2;
  if (numbers.size() != target.size() && !leavesOutZ) {
    reader.Fail("expected " + std::to_string(target.size()) + " numbers");
  }
  for (std::size_t i = 0; i < numbers.size(); ++i) reader.Read(numbers[i], target[i]);
}

}  // namespace Orvalis::internal
