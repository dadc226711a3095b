#pragma once

#include <algorithm>
#include <cstdint>

#include "orvalis/base/api.h"
#include "orvalis/platform/scene/component.h"

namespace brinnet {

/// A generator of 15-bit numbers whose sequence its seed fixes. Not for anything that must be unpredictable.
class ORVALIS_API PseudoRandom : public Orvalis::Component {
 public:
  void srand(std::uint32_t seed) { _randseed = seed; }

  /// From 0 to 32767.
  std::uint32_t rand() { return _randseed = Step(_randseed); }

  /// From two draws, the smaller over the larger scaled into the range: not uniform.
  float Range(float min, float max) {
    const std::uint32_t a = Step(_randseed);
    const std::uint32_t b = Step(a);
    _randseed = b;
    const auto lo = static_cast<float>(std::min(a, b)), hi = static_cast<float>(std::max(a, b));
    return (max - min) * lo / hi + min;
  }

 private:
  static constexpr std::uint32_t Step(std::uint32_t seed) { return ((seed * 214013u + 2531011u) >> 16) & 0x7FFF; }

  std::uint32_t _randseed = 0;
};

}  // namespace brinnet
