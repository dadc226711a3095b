#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>

#include "orvalis/base/api.h"
#include "orvalis/base/json/codec.h"
#include "orvalis/base/json/print.h"

namespace Orvalis::json {

/// Writes values straight to text, with no tree in between, and gives the very text that `Print` gives for the tree
/// that a `Writer` makes of them. A type whose codec has a `Stream` function is streamed by it; any other, and any that
/// a converter claims, is written as a tree and printed, so that the text never depends on which way a value took.
///
/// A codec that streams a container calls `Open`, then `Next` before each member or item, and `Close`:
///
///     out.Open('[');
///     for (std::size_t index = 0; index < items.size(); ++index) {
///       const Cursor::Step step(out, index);
///       out.Next(index);
///       out.Put(items[index]);
///     }
///     out.Close(']', items.size());
class ORVALIS_API TextWriter : public Writer {
 public:
  /// `settings` must outlive the writer.
  TextWriter(const Settings& settings, Layout layout) : Writer(settings), indented_(layout == Layout::Indented) {}
  TextWriter(Settings&&, Layout) = delete;

  std::string Take() { return std::move(out_); }

  /// By the first converter that claims the type, else by its codec.
  template <class T>
  void Put(const T& source) {
    Put(&source, kType<T>);
  }
  void Put(const void* source, const Type& type);
  /// Prints a tree as it is. Throws `ShapeError` as `Print` does.
  void PutTree(const Value& value);

  /// `bracket` is '{' or '['. `Open` or `Close` throws `ShapeError` beyond `kMaxDepth` levels.
  void Open(char bracket);
  /// Starts the member or item at `index`, which counts from 0.
  void Next(std::size_t index);
  /// A member's name and what stands between it and the value.
  void PutKey(std::string_view key);
  /// `count` is how many members or items were written.
  void Close(char bracket, std::size_t count);

  /// How much text there is. A codec may go back to an earlier size, to take back what it wrote since.
  std::size_t Size() const { return out_.size(); }
  void Truncate(std::size_t size) { out_.resize(size); }
  /// Whether the text since `size` is a null.
  bool IsNullSince(std::size_t size) const { return std::string_view(out_).substr(size) == "null"; }

 private:
  void PutString(std::string_view string);
  void PutInteger(std::integral auto number);
  void PutWord(std::string_view word);
  void PutDouble(double number);
  [[noreturn]] static void TooDeep();
  void BreakLine();

  bool indented_;
  std::size_t depth_ = 0;
  std::string out_;
};

}  // namespace Orvalis::json
