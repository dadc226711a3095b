#pragma once

#include <array>
#include <concepts>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "orvalis/base/api.h"
#include "orvalis/base/json/codec.h"
#include "orvalis/base/json/codecs/scalars.h"
#include "orvalis/base/json/text_writer.h"

namespace Orvalis::json {
namespace detail {

template <class K>
concept MapKey = std::same_as<K, std::string> || Integer<K> || std::is_enum_v<K>;

template <class M>
concept Map = MapKey<typename M::key_type> && requires { typename M::mapped_type; };

template <MapKey K>
std::optional<K> ParseKey(const std::string& name) {
  if constexpr (std::is_enum_v<K>) {
    return ParseEnumText<K>(name);
  } else if constexpr (Integer<K>) {
    const auto number = ParseInteger(name, kRange<K>);
    return number ? std::optional(static_cast<K>(*number)) : std::nullopt;
  } else {
    return name;
  }
}

template <MapKey K>
std::string KeyText(const K& key) {
  if constexpr (std::is_enum_v<K>) {
    return NameOrNumber(key).Text();
  } else {
    return Value(key).Text();
  }
}

ORVALIS_API void ReadMap(const Value& value, void* map, const MapType& type, Reader& reader);

/// `position` counts from 0.
ORVALIS_API void ReadTupleItem(const Object& tuple, std::size_t position, void* item, const Type& type, Reader& reader);
ORVALIS_API void WriteTupleItem(Object& tuple, const void* item, const Type& type, Writer& writer);

template <class Tuple>
struct ORVALIS_API TupleCodec {
  static void Read(const Value& value, Tuple& target, Reader& reader) {
    if (value.IsNull()) return;
    const Object& tuple = reader.ExpectObject(value);
    std::size_t position = 0;
    std::apply([&]<class... T>(T&... items) { (ReadTupleItem(tuple, position++, &items, kType<T>, reader), ...); },
               target);
  }
  static Value Write(const Tuple& source, Writer& writer) {
    Object tuple;
    std::apply([&]<class... T>(const T&... items) { (WriteTupleItem(tuple, &items, kType<T>, writer), ...); }, source);
    return tuple;
  }
};

template <class List>
Value WriteList(const List& source, Writer& writer) {
  Array items;
  items.reserve(source.size());
  for (const typename List::value_type& item : source) {
    const Cursor::Step step(writer, items.size());
    items.push_back(writer.Write(item));
  }
  return items;
}

template <class List>
void StreamList(const List& source, TextWriter& out) {
  out.Open('[');
  std::size_t index = 0;
  for (const typename List::value_type& item : source) {
    const Cursor::Step step(out, index);
    out.Next(index++);
    out.Put(item);
  }
  out.Close(']', index);
}

}  // namespace detail

template <>
struct ORVALIS_API Codec<Value> {
  static void Read(const Value& value, Value& target, Reader&) { target = value; }
  static Value Write(const Value& source, Writer&) { return source; }
  static void Stream(const Value& source, TextWriter& out) { out.PutTree(source); }
};

template <>
struct ORVALIS_API Codec<Object> {
  static void Read(const Value& value, Object& target, Reader& reader);
  static Value Write(const Object& source, Writer&) { return source; }
};

/// A value that is already there is filled, so that its defaults survive.
template <class T>
struct ORVALIS_API Codec<std::optional<T>> {
  static constexpr bool kSinglePass = true;

  static void Read(const Value& value, std::optional<T>& target, Reader& reader) {
    if (value.IsNull()) return target.reset();
    if (!target) target.emplace(T());
    reader.Read(value, *target);
  }
  static Value Write(const std::optional<T>& source, Writer& writer) {
    return source ? writer.Write(*source) : Value();
  }
  static void Stream(const std::optional<T>& source, TextWriter& out) {
    source ? out.Put(*source) : out.PutTree(nullptr);
  }
};

/// Reading replaces the items.
template <class T>
struct ORVALIS_API Codec<std::vector<T>> {
  static constexpr bool kSinglePass = true;

  static void Read(const Value& value, std::vector<T>& target, Reader& reader) {
    if (value.IsNull()) return target.clear();
    const Array& items = reader.ExpectArray(value);
    target.clear();
    target.reserve(items.size());
    for (const Value& each : items) {
      const Cursor::Step step(reader, target.size());
      target.push_back(reader.ReadNew<T>(each));
      reader.Release(each);
    }
  }
  static Value Write(const std::vector<T>& source, Writer& writer) { return detail::WriteList(source, writer); }
  static void Stream(const std::vector<T>& source, TextWriter& out) { detail::StreamList(source, out); }
};

/// An array of exactly that many items.
template <class T, std::size_t Size>
struct ORVALIS_API Codec<std::array<T, Size>> {
  static void Read(const Value& value, std::array<T, Size>& target, Reader& reader) {
    const Array& items = reader.ExpectArray(value);
    if (items.size() != Size) reader.Fail("expected " + std::to_string(Size) + " items");
    for (std::size_t index = 0; index < Size; ++index) {
      const Cursor::Step step(reader, index);
      reader.Read(items[index], target[index]);
    }
  }
  static Value Write(const std::array<T, Size>& source, Writer& writer) { return detail::WriteList(source, writer); }
  static void Stream(const std::array<T, Size>& source, TextWriter& out) { detail::StreamList(source, out); }
};

/// An object whose member names are the keys: texts, decimal integers or the names of an enumeration. Reading replaces
/// the entries, and refuses two names that give one key.
template <detail::Map M>
struct ORVALIS_API Codec<M> {
  using Key = typename M::key_type;
  using Item = typename M::mapped_type;

  static constexpr MapType kMap{
      .KeyKind = std::is_enum_v<Key>    ? MapType::Key::Enumeration
                 : detail::Integer<Key> ? MapType::Key::Integer
                                        : MapType::Key::Text,
      .KeyId = typeid(Key),
      .Clear = [](void* map) { static_cast<M*>(map)->clear(); },
      .Size = [](const void* map) -> std::size_t { return static_cast<const M*>(map)->size(); },
      .ReadEntry =
          [](const Member& member, void* map, Reader& reader) {
            const auto key = detail::ParseKey<Key>(member.Key);
            if (!key) return false;
            const Cursor::Step step(reader, member.Key);
            reader.Read<Item>(member.Value, (*static_cast<M*>(map))[*key]);
            return true;
          },
  };

  static void Read(const Value& value, M& target, Reader& reader) { detail::ReadMap(value, &target, kMap, reader); }
  static Value Write(const M& source, Writer& writer) {
    std::vector<Member> members;
    members.reserve(source.size());
    for (const auto& [key, item] : source) {
      const std::string name = detail::KeyText<Key>(key);
      const Cursor::Step step(writer, name);
      members.push_back({name, writer.Write(item)});
    }
    return Object(std::move(members));
  }
  static void Stream(const M& source, TextWriter& out) {
    out.Open('{');
    std::size_t count = 0;
    for (const auto& [key, item] : source) {
      const std::string name = detail::KeyText<Key>(key);
      const Cursor::Step step(out, name);
      out.Next(count++);
      out.PutKey(name);
      out.Put(item);
    }
    out.Close('}', count);
  }
};

/// A record with the members "Item1", "Item2" and so on.
template <class... Items>
struct ORVALIS_API Codec<std::tuple<Items...>> : detail::TupleCodec<std::tuple<Items...>> {};

template <class First, class Second>
struct ORVALIS_API Codec<std::pair<First, Second>> : detail::TupleCodec<std::pair<First, Second>> {};

}  // namespace Orvalis::json
