#pragma once

#include <any>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/json/error.h"
#include "orvalis/base/json/value.h"

namespace Orvalis::json {

class Converter;
class Reader;
class TextWriter;
class Writer;

/// How a `T` travels. To add a type, specialise this beside it, so that every user sees the same codec:
///
///     template <>
///     struct json::Codec<Colour> {
///       static void Read(const json::Value& value, Colour& target, json::Reader& reader);
///       static json::Value Write(const Colour& source, json::Writer& writer);
///     };
///
/// Either function may be left out for a type that travels one way only. A codec may also have
///
///       static void Stream(const Colour& source, json::TextWriter& out);
///
/// which writes the text of what `Write` gives straight away (text_writer.h). Without it, the value is printed from its
/// tree.
template <class T>
struct Codec;

/// What holds for one whole read or write.
struct ORVALIS_API Settings {
  /// Asked in order, for every value at every depth, before its codec.
  std::vector<std::shared_ptr<const Converter>> Converters;

  /// Whether "$type" names the concrete record behind a pointer whose base lists `Subtypes`.
  bool TypeNames = false;

  /// Whether a member that its record does not declare is an error instead of being skipped.
  bool RefuseUnknownMembers = false;

  /// For codecs that need more than the value, such as a table to resolve references in.
  std::any Context;

  /// The defaults, for as long as the process lives.
  static const Settings& None();
};

struct MapType;

/// A C++ type with its codec, for code that is not a template. The `void*` arguments point at objects of that type.
struct ORVALIS_API Type {
  const std::type_info& Id;
  void (*Read)(const Value& value, void* target, Reader& reader);
  Value (*Write)(const void* source, Writer& writer);
  /// Null unless the codec streams.
  void (*Stream)(const void* source, TextWriter& out);
  /// Null unless the type is a map.
  const MapType* Map;
  /// Whether the codec hands each part of the value to the reader once and never looks at it again. A codec says so
  /// with a `kSinglePass` constant.
  bool SinglePass = false;
};

/// What can be done to a map without knowing its type.
struct ORVALIS_API MapType {
  enum class Key { Text, Integer, Enumeration };

  Key KeyKind;
  const std::type_info& KeyId;
  void (*Clear)(void* map);
  std::size_t (*Size)(const void* map);
  /// Adds the entry, or replaces the one of the same key. False when the member's name is no key of this map.
  bool (*ReadEntry)(const Member& member, void* map, Reader& reader);
};

namespace detail {

template <class T>
constexpr Type DescribeType() {
  Type type{typeid(T), nullptr, nullptr, nullptr, nullptr};
  static_assert(sizeof(Codec<T>) > 0, "The type needs a kFields table or a json::Codec");
  if constexpr (requires { &Codec<T>::Read; }) {
    type.Read = [](const Value& value, void* target, Reader& reader) {
      Codec<T>::Read(value, *static_cast<T*>(target), reader);
    };
  }
  if constexpr (requires { &Codec<T>::Write; }) {
    type.Write = [](const void* source, Writer& writer) -> Value {
      return Codec<T>::Write(*static_cast<const T*>(source), writer);
    };
  }
  if constexpr (requires { &Codec<T>::Stream; }) {
    type.Stream = [](const void* source, TextWriter& out) { Codec<T>::Stream(*static_cast<const T*>(source), out); };
  }
  if constexpr (requires { Codec<T>::kMap; }) type.Map = &Codec<T>::kMap;
  if constexpr (requires { Codec<T>::kSinglePass; }) type.SinglePass = Codec<T>::kSinglePass;
  return type;
}

}  // namespace detail

template <class T>
inline constexpr Type kType = detail::DescribeType<T>();

/// What reading and writing share: the settings, and the place in the document.
class ORVALIS_API Cursor {
 public:
  /// Stands on a member or an item while it lives. Throws `ShapeError` beyond `kMaxDepth`.
  class [[nodiscard]] Step {
   public:
    Step(Cursor& cursor, std::string_view key);
    Step(Cursor& cursor, std::size_t index);
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;
    ~Step() { cursor_.step_ = parent_; }

   private:
    friend Cursor;
    static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

    Step(Cursor& cursor, std::string_view key, std::size_t index);

    Cursor& cursor_;
    const Step* parent_;
    std::string_view key_;
    std::size_t index_;
    std::size_t depth_;
  };

  /// `settings` must outlive the cursor.
  explicit Cursor(const Settings& settings) : settings_(settings) {}
  explicit Cursor(Settings&&) = delete;

  const Settings& Options() const { return settings_; }

  /// Such as "$.mails[3].title".
  std::string Path() const;

  /// Throws a `ShapeError` that names the path. `problem` must not repeat the value, which may be a secret.
  [[noreturn]] void Fail(std::string_view problem) const;

 private:
  const Settings& settings_;
  const Step* step_ = nullptr;
};

class ORVALIS_API Reader : public Cursor {
 public:
  using Cursor::Cursor;

  /// Reads by the first converter that claims the type, else by its codec.
  template <class T>
  void Read(const Value& value, T& target) {
    Read(value, &target, kType<T>);
  }
  void Read(const Value& value, void* target, const Type& type);

  /// The same into a new `T`.
  template <class T>
  T ReadNew(const Value& value) {
    T target = T();
    Read(value, target);
    return target;
  }

  /// Reads a tree that nobody needs afterwards. Its lists are freed item by item, so that the items read next reuse
  /// their memory.
  void Consume(Value tree, void* target, const Type& type);

  /// Frees a part that has been read, if the tree is being consumed and nothing further up can come back to it.
  void Release(const Value& part) const;

  /// Each fails for a value of another kind.
  const std::string& ExpectString(const Value& value) const;
  const Array& ExpectArray(const Value& value) const;
  const Object& ExpectObject(const Value& value) const;

  /// Fails with "expected <what> but found <the kind of value>".
  [[noreturn]] void FailExpecting(std::string_view what, const Value& found) const;

 private:
  bool consuming_ = false;
};

class ORVALIS_API Writer : public Cursor {
 public:
  using Cursor::Cursor;

  /// Writes by the first converter that claims the type, else by its codec.
  template <class T>
  Value Write(const T& source) {
    return Write(&source, kType<T>);
  }
  Value Write(const void* source, const Type& type);

  /// Whether the member being written has the `ByName` rule.
  bool EnumsByName() const { return enumsByName_; }
  void SetEnumsByName(bool byName) { enumsByName_ = byName; }

 private:
  bool enumsByName_ = false;
};

/// Replaces the codec of the types it claims, for the settings that hold it. May serve several threads at once.
class ORVALIS_API Converter {
 public:
  virtual ~Converter() = default;

  virtual bool CanConvert(const Type& type) const = 0;
  virtual bool CanRead() const { return true; }
  virtual bool CanWrite() const { return true; }

  /// Unless overridden, each falls back on the type's codec. `Read` is also given null.
  virtual void Read(const Value& value, void* target, const Type& type, Reader& reader) const;
  virtual Value Write(const void* source, const Type& type, Writer& writer) const;
};

/// A converter for values declared as exactly `T`.
template <class T>
class ORVALIS_API ConverterFor : public Converter {
 public:
  bool CanConvert(const Type& type) const final { return type.Id == typeid(T); }

  /// Unless overridden, each falls back on the type's codec. `ReadJson` is also given null.
  virtual void ReadJson(const Value& value, T& target, Reader& reader) const {
    Converter::Read(value, &target, kType<T>, reader);
  }
  virtual Value WriteJson(const T& source, Writer& writer) const { return Converter::Write(&source, kType<T>, writer); }

 private:
  void Read(const Value& value, void* target, const Type&, Reader& reader) const final {
    ReadJson(value, *static_cast<T*>(target), reader);
  }
  Value Write(const void* source, const Type&, Writer& writer) const final {
    return WriteJson(*static_cast<const T*>(source), writer);
  }
};

}  // namespace Orvalis::json
