#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "orvalis/base/json/codec.h"
#include "orvalis/base/json/codecs/containers.h"
#include "orvalis/base/json/codecs/records.h"
#include "orvalis/base/json/codecs/scalars.h"
#include "orvalis/base/json/parse.h"
#include "orvalis/base/json/print.h"
#include "orvalis/base/json/text_writer.h"

/// Turns records, and whatever else has a `Codec`, into trees or text and back. A header that only declares a record
/// needs no more than field.h. Everything here may run on any thread, and fails with a `json::Error`.
namespace Orvalis::json {

template <class T>
Value ToValue(const T& source, const Settings& settings = {}) {
  return Writer(settings).Write(source);
}

/// Reads into an object that exists: members that `value` does not name stay as they are. After a failure `target` may
/// be partly filled. To fill from text, `Parse` it first.
template <class T>
void Fill(const Value& value, T& target, const Settings& settings = {}) {
  Reader(settings).Read(value, target);
}

/// Nothing for null.
template <class T>
std::optional<T> FromValue(const Value& value, const Settings& settings = {}) {
  std::optional<T> result;
  if (!value.IsNull()) Fill(value, result.emplace(T()), settings);
  return result;
}

/// The same for a tree that is given up, which needs less memory and so less time.
template <class T>
std::optional<T> FromValue(Value&& value, const Settings& settings = {}) {
  std::optional<T> result;
  if (!value.IsNull()) Reader(settings).Consume(std::move(value), &result.emplace(T()), kType<T>);
  return result;
}

/// Nothing for a blank text or "null". To ignore trailing bytes or to read in pieces, use `FromValue` with `Parse` or
/// a `Parser`.
template <class T>
std::optional<T> Read(std::string_view text, const Settings& settings = {}) {
  return FromValue<T>(Parse(text), settings);
}

/// The same text as `Print(ToValue(source, settings), layout)`, with no tree in between where the codecs stream.
template <class T>
std::string Write(const T& source, Layout layout = Layout::Compact, const Settings& settings = {}) {
  TextWriter out(settings, layout);
  out.Put(source);
  return out.Take();
}

template <class T>
std::string Write(const T& source, const Settings& settings) {
  return Write(source, Layout::Compact, settings);
}

}  // namespace Orvalis::json
