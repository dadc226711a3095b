#pragma once

#include <glm/ext/vector_float2.hpp>

#include <concepts>
#include <span>

#include "orvalis/base/api.h"
#include "orvalis/base/json/codec.h"
#include "orvalis/platform/scene/scene_object.h"

namespace Orvalis {
namespace internal {

/// The `Context` of the settings with which a template's fields are read.
struct ORVALIS_API TemplatePlace {
  const SceneObject* Root;
  const SceneObject* Node;
};

ORVALIS_API SceneObject& ReadNodeReference(const json::Value& path, json::Reader& reader);
ORVALIS_API void ReadVector(const json::Value& value, std::span<float> target, json::Reader& reader);

}  // namespace internal

/// A vector is an array of numbers. One of three may leave out z, which then stays as it is.
template <glm::length_t N>
struct ORVALIS_API json::Codec<glm::vec<N, float>> {
  static void Read(const json::Value& value, glm::vec<N, float>& target, json::Reader& reader) {
    float numbers[N];
    for (glm::length_t i = 0; i < N; ++i) numbers[i] = target[i];
    internal::ReadVector(value, numbers, reader);
    for (glm::length_t i = 0; i < N; ++i) target[i] = numbers[i];
  }

  static json::Value Write(const glm::vec<N, float>& source, json::Writer&) {
    json::Array numbers;
    for (glm::length_t i = 0; i < N; ++i) numbers.emplace_back(source[i]);
    return numbers;
  }
};

/// In a template, a handle is null or the path of a node, and stands for the node or for its first `T`.
template <class T>
struct ORVALIS_API json::Codec<Handle<T>> {
  static void Read(const json::Value& value, Handle<T>& target, json::Reader& reader) {
    if (value.IsNull()) {
      target = {};
    } else if constexpr (std::same_as<T, SceneObject>) {
      target = internal::ReadNodeReference(value, reader);
    } else {
      target = internal::ReadNodeReference(value, reader).GetComponent<T>();
      if (!target) reader.Fail("the node \"" + value.AsString() + "\" has no component of the field's type");
    }
  }
};

}  // namespace Orvalis
