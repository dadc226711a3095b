#include "orvalis/base/json/print.h"

#include "orvalis/base/json/text_writer.h"

namespace Orvalis::json {

std::string Print(const Value& value, Layout layout) {
  TextWriter writer(Settings::None(), layout);
  writer.PutTree(value);
  return writer.Take();
}

}  // namespace Orvalis::json
