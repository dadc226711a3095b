#include "orvalis/base/json/text_writer.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

#include "orvalis/base/text/number.h"
#include "orvalis/base/text/unicode.h"

namespace Orvalis::json {

void TextWriter::Put(const void* source, const Type& type) {
  for (const auto& converter : Options().Converters) {
    if (converter->CanWrite() && converter->CanConvert(type)) return PutTree(converter->Write(source, type, *this));
  }
  if (type.Stream) return type.Stream(source, *this);
  PutTree(Writer::Write(source, type));
}

void TextWriter::PutTree(const Value& value) {
  if (const auto* string = value.If<std::string>()) return PutString(*string);
  if (const auto* object = value.If<Object>()) {
    Open('{');
    std::size_t index = 0;
    for (const Member& member : *object) {
      Next(index++);
      PutKey(member.Key);
      PutTree(member.Value);
    }
    return Close('}', index);
  }
  if (const auto* array = value.If<Array>()) {
    Open('[');
    std::size_t index = 0;
    for (const Value& item : *array) {
      Next(index++);
      PutTree(item);
    }
    return Close(']', index);
  }
  if (const auto* number = value.If<double>()) return PutDouble(*number);
  if (const auto* number = value.If<std::int64_t>()) return PutInteger(*number);
  if (const auto* number = value.If<std::uint64_t>()) return PutInteger(*number);
  if (const auto* flag = value.If<bool>()) return PutWord(*flag ? "true" : "false");
  PutWord("null");
}

// A writer refuses a member or an item beyond `kMaxDepth` with the place where it stands, which says more than this
// does, so only a container that is itself too deep and holds nothing is refused here, once it closes. A tree has no
// such places, and is refused as soon as it goes deeper still.
void TextWriter::Open(char bracket) {
  if (++depth_ > kMaxDepth + 1) TooDeep();
  out_ += bracket;
}

void TextWriter::Next(std::size_t index) {
  if (index > 0) out_ += ',';
  BreakLine();
}

void TextWriter::PutKey(std::string_view key) {
  PutString(key);
  out_ += indented_ ? ": " : ":";
}

void TextWriter::Close(char bracket, std::size_t count) {
  if (depth_-- > kMaxDepth) TooDeep();
  if (count > 0) BreakLine();
  out_ += bracket;
}

void TextWriter::PutString(std::string_view string) {
  if (!text::IsValidUtf8(string)) return PutString(text::RepairUtf8(string));
  constexpr std::string_view kCharacters = "\"\\\b\f\n\r\t";
  constexpr std::string_view kLetters = "\"\\bfnrt";
  const auto isPlain = [](char c) { return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20; };
  out_ += '"';
  // Runs of plain bytes go in whole: most texts need no escape at all.
  for (auto at = string.begin(); at != string.end();) {
    const auto plainEnd = std::find_if_not(at, string.end(), isPlain);
    out_.append(at, plainEnd);
    if (plainEnd == string.end()) break;
    const char c = *plainEnd;
    if (const std::size_t index = kCharacters.find(c); index != kCharacters.npos) {
      out_.append({'\\', kLetters[index]});
    } else {
      out_ += fmt::format("\\u{:04x}", +c);
    }
    at = plainEnd + 1;
  }
  out_ += '"';
}

void TextWriter::PutInteger(std::integral auto number) {
  char digits[24];
  out_.append(digits, std::to_chars(digits, std::end(digits), number).ptr);
}

void TextWriter::PutWord(std::string_view word) { out_ += word; }

void TextWriter::PutDouble(double number) {
  if (!std::isfinite(number)) throw ShapeError("JSON has no form for NaN or an infinity.");
  const std::string digits = text::FormatNumber(number);
  out_ += digits;
  if (digits.find_first_of(".E") == digits.npos) out_ += ".0";
}

void TextWriter::TooDeep() {
  throw ShapeError(fmt::format("The value has more than {} levels of nesting.", kMaxDepth));
}

void TextWriter::BreakLine() {
  if (indented_) out_.append(1, '\n').append(2 * depth_, ' ');
}

}  // namespace Orvalis::json
