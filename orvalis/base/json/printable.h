#pragma once

#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/json/codec.h"
#include "orvalis/base/json/text_writer.h"

namespace Orvalis::json {

/// Any value that has a codec, to be written later, as a tree or as text, by code that does not know its type. It only
/// refers to the value and the settings, which must outlive it.
class ORVALIS_API Printable {
 public:
  template <class T>
  Printable(const T& source, const Settings& settings = Settings::None())
      : source_(&source), type_(&kType<T>), settings_(&settings) {}
  template <class T>
  Printable(const T& source, Settings&& settings) = delete;

  Value ToValue() const { return Writer(*settings_).Write(source_, *type_); }

  /// The same as `Print(ToValue(), layout)`, without the tree where the codecs stream.
  std::string Print(Layout layout) const {
    TextWriter out(*settings_, layout);
    out.Put(source_, *type_);
    return out.Take();
  }

 private:
  const void* source_;
  const Type* type_;
  const Settings* settings_;
};

}  // namespace Orvalis::json
