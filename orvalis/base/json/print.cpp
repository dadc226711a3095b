#include "orvalis/base/json/print.h"

#include <fmt/core.h>

#include <cmath>

#include "orvalis/base/text/number.h"
#include "orvalis/base/text/unicode.h"

namespace Orvalis::json {
namespace {

class Printer {
 public:
  explicit Printer(Layout layout) : indented_(layout == Layout::Indented) {}

  std::string Take() { return std::move(out_); }

  void Put(const Value& value) {
    if (const auto* string = value.If<std::string>()) return PutString(*string);
    if (const auto* object = value.If<Object>()) return PutChildren('{', *object, '}');
    if (const auto* array = value.If<Array>()) return PutChildren('[', *array, ']');
    if (const auto* number = value.If<double>()) return PutDouble(*number);
    if (const auto* number = value.If<std::int64_t>()) return Append(std::to_string(*number));
    if (const auto* number = value.If<std::uint64_t>()) return Append(std::to_string(*number));
    if (const auto* flag = value.If<bool>()) return Append(*flag ? "true" : "false");
    Append("null");
  }

 private:
  void Put(const Member& member) {
    PutString(member.Key);
    Append(indented_ ? ": " : ":");
    Put(member.Value);
  }

  template <class Children>
  void PutChildren(char open, const Children& children, char close) {
    if (++depth_ > kMaxDepth) throw ShapeError(fmt::format("The value has more than {} levels of nesting.", kMaxDepth));
    out_ += open;
    std::string_view separator;
    for (const auto& child : children) {
      Append(separator);
      separator = ",";
      BreakLine();
      Put(child);
    }
    --depth_;
    if (!children.empty()) BreakLine();
    out_ += close;
  }

  void PutDouble(double number) {
    if (!std::isfinite(number)) throw ShapeError("JSON has no form for NaN or an infinity.");
    const std::string digits = text::FormatNumber(number);
    Append(digits);
    if (digits.find_first_of(".E") == digits.npos) Append(".0");
  }

  void PutString(std::string_view string) {
    if (!text::IsValidUtf8(string)) return PutString(text::RepairUtf8(string));
    out_ += '"';
    for (const char c : string) {
      if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) {
        PutEscape(c);
      } else {
        out_ += c;
      }
    }
    out_ += '"';
  }

  void PutEscape(char c) {
    constexpr std::string_view kCharacters = "\"\\\b\f\n\r\t";
    constexpr std::string_view kLetters = "\"\\bfnrt";
    const std::size_t index = kCharacters.find(c);
    Append(index == kCharacters.npos ? fmt::format("\\u{:04x}", +c) : std::string{'\\', kLetters[index]});
  }

  void BreakLine() {
    if (indented_) out_.append(1, '\n').append(2 * depth_, ' ');
  }

  void Append(std::string_view piece) { out_ += piece; }

  bool indented_;
  std::size_t depth_ = 0;
  std::string out_;
};

}  // namespace

std::string Print(const Value& value, Layout layout) {
  Printer printer(layout);
  printer.Put(value);
  return printer.Take();
}

}  // namespace Orvalis::json
