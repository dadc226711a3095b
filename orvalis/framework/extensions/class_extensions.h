#pragma once

#include <cmath>
#include <limits>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/type_name.h"
#include "orvalis/platform/scene/handle.h"

namespace brinnet {

/// Null tests that look only at the reference: a destroyed engine object is not null here.
class ORVALIS_API ClassExtensions {
 public:
  template <class T>
  static bool IsNull(const T& value) {
    if constexpr (requires {
                    value.Id();
                    value.Entity();
                  }) {
      return value.Id() == 0;
    } else {
      return value == nullptr;
    }
  }
  template <class T>
  static bool IsNotNull(const T& value) {
    return !IsNull(value);
  }
};

class ORVALIS_API GenericExtension {
 public:
  /// Within a few of the smallest floats that the processor keeps of 0.
  static bool IsZero(float number) {
    return std::abs(number) < std::max(1e-6f * std::abs(number), 8 * SmallestFloat());
  }

  /// With its namespaces, dotted.
  template <class T>
  static std::string GetTypeName() {
    return Orvalis::FullTypeName<T>();
  }

 private:
  /// The smallest subnormal float, or the smallest normal one where subnormals are flushed to 0.
  static float SmallestFloat() {
    volatile float subnormal = std::numeric_limits<float>::denorm_min();
    return subnormal * 1.0f != 0 ? std::numeric_limits<float>::denorm_min() : std::numeric_limits<float>::min();
  }
};

}  // namespace brinnet
