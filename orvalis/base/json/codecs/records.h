#pragma once

#include <array>
#include <concepts>
#include <memory>
#include <span>
#include <tuple>
#include <type_traits>

#include "orvalis/base/api.h"
#include "orvalis/base/json/codec.h"
#include "orvalis/base/json/field.h"
#include "orvalis/base/json/text_writer.h"

namespace Orvalis::json {
namespace detail {

inline constexpr std::size_t kMaxFields = 256;

/// A `Field` without its types, so that all records share one reader and one writer.
struct ORVALIS_API ErasedField {
  std::string_view Name;
  json::Rules Rules;
  const void* Pointer = nullptr;

  /// For a data member.
  const Type* MemberType = nullptr;
  void* (*Locate)(void* record, const void* pointer) = nullptr;

  /// For a getter.
  Value (*WriteResult)(const void* record, const void* pointer, Writer& writer) = nullptr;
};

ORVALIS_API void ReadRecord(const Value& value, void* record, std::span<const ErasedField> fields, Reader& reader);
ORVALIS_API Value WriteRecord(const void* record, std::span<const ErasedField> fields, Writer& writer);
ORVALIS_API void StreamRecord(const void* record, std::span<const ErasedField> fields, TextWriter& out);

/// Instantiated once per record and type of member, however many members have that type.
template <class T, class MemberPointer>
constexpr ErasedField Erase(const Field<MemberPointer>& field) {
  ErasedField erased{field.Name, field.Rules, &field.Pointer};
  if constexpr (Field<MemberPointer>::kIsData) {
    erased.MemberType = &kType<std::remove_reference_t<decltype(std::declval<T&>().*field.Pointer)>>;
    erased.Locate = [](void* record, const void* pointer) -> void* {
      return &(static_cast<T*>(record)->**static_cast<const MemberPointer*>(pointer));
    };
  } else {
    erased.WriteResult = [](const void* record, const void* pointer, Writer& writer) {
      return writer.Write((static_cast<const T*>(record)->**static_cast<const MemberPointer*>(pointer))());
    };
  }
  return erased;
}

template <class T, std::size_t... Index>
constexpr std::array<ErasedField, sizeof...(Index)> EraseAll(std::index_sequence<Index...>) {
  static_assert(sizeof...(Index) <= kMaxFields);
  return {Erase<T>(std::get<Index>(T::kFields))...};
}

template <class T>
inline constexpr auto kErasedFields =
    EraseAll<T>(std::make_index_sequence<std::tuple_size_v<std::remove_const_t<decltype(T::kFields)>>>());

/// The value of "$type", if the settings honour it.
ORVALIS_API const std::string* FindTypeName(const Value& value, Reader& reader);

/// Whether `name`, such as "Some.Namespace.Circle, Module", ends its first part in the name of `type`.
ORVALIS_API bool NamesType(std::string_view name, const std::type_info& type);

/// Puts "$type" first, if the settings ask for it.
ORVALIS_API Value WithTypeName(Value record, const std::type_info& type, Writer& writer);

template <class T>
void ReadPointee(const Value& value, std::shared_ptr<T>& target, Reader& reader) {
  using Mutable = std::remove_const_t<T>;
  if constexpr (std::is_default_constructible_v<Mutable>) {
    auto pointee = std::make_shared<Mutable>();
    reader.Read(value, *pointee);
    target = std::move(pointee);
  } else {
    reader.Fail("nothing says which kind of record to create");
  }
}

template <class T>
Value WritePointee(const T& source, Writer& writer) {
  if constexpr (std::is_abstract_v<T>) {
    writer.Fail("the record's type is not listed in Subtypes");
  } else {
    return writer.Write(source);
  }
}

template <class T>
void StreamPointee(const T& source, TextWriter& out) {
  if constexpr (std::is_abstract_v<T>) {
    out.Fail("the record's type is not listed in Subtypes");
  } else {
    out.Put(source);
  }
}

/// The candidates for a pointer to `Base`. A base in mid-hierarchy inherits a list that also holds its cousins.
template <class Base, class List = typename Base::Subtypes>
struct Family;

template <class Base, class... Listed>
struct ORVALIS_API Family<Base, Subtypes<Listed...>> {
  static void Read(const Value& value, std::shared_ptr<Base>& target, Reader& reader) {
    const std::string* name = FindTypeName(value, reader);
    if (!name || NamesType(*name, typeid(Base))) return ReadPointee(value, target, reader);
    if (!(TryRead<Listed>(*name, value, target, reader) || ...)) reader.Fail("\"$type\" names no listed subtype");
  }

  static Value Write(const Base& source, Writer& writer) {
    if (typeid(source) == typeid(Base)) return WritePointee(source, writer);
    Value written;
    if (!(TryWrite<Listed>(source, written, writer) || ...)) writer.Fail("the record's type is not listed in Subtypes");
    return WithTypeName(std::move(written), typeid(source), writer);
  }

 private:
  template <class T>
  static bool TryRead(std::string_view name, const Value& value, std::shared_ptr<Base>& target, Reader& reader) {
    if constexpr (std::is_base_of_v<Base, T>) {
      if (!NamesType(name, typeid(T))) return false;
      std::shared_ptr<T> record;
      ReadPointee(value, record, reader);
      target = std::move(record);
    }
    return std::is_base_of_v<Base, T>;
  }

  template <class T>
  static bool TryWrite(const Base& source, Value& written, Writer& writer) {
    if constexpr (std::is_base_of_v<Base, T>) {
      if (typeid(source) != typeid(T)) return false;
      written = WritePointee(dynamic_cast<const T&>(source), writer);
    }
    return std::is_base_of_v<Base, T>;
  }
};

}  // namespace detail

/// Keys are matched exactly, then ignoring case. Members that the JSON does not name keep their values.
template <Record T>
struct ORVALIS_API Codec<T> {
  static constexpr bool kSinglePass = true;

  static void Read(const Value& value, T& target, Reader& reader) {
    detail::ReadRecord(value, &target, detail::kErasedFields<T>, reader);
  }
  static Value Write(const T& source, Writer& writer) {
    return detail::WriteRecord(&source, detail::kErasedFields<T>, writer);
  }
  static void Stream(const T& source, TextWriter& out) { detail::StreamRecord(&source, detail::kErasedFields<T>, out); }
};

/// Reading always creates a new object, since others may share the old one. See `Subtypes` for polymorphic records.
template <class T>
struct ORVALIS_API Codec<std::shared_ptr<T>> {
  static constexpr bool kHasSubtypes = requires { typename T::Subtypes; };
  static_assert(!kHasSubtypes || std::is_polymorphic_v<T>, "A base with Subtypes needs a virtual destructor");

  static void Read(const Value& value, std::shared_ptr<T>& target, Reader& reader) {
    if (value.IsNull()) return target.reset();
    if constexpr (kHasSubtypes) {
      detail::Family<T>::Read(value, target, reader);
    } else {
      detail::ReadPointee(value, target, reader);
    }
  }
  static Value Write(const std::shared_ptr<T>& source, Writer& writer) {
    if (!source) return nullptr;
    if constexpr (kHasSubtypes) {
      return detail::Family<T>::Write(*source, writer);
    } else {
      return detail::WritePointee(*source, writer);
    }
  }
  /// A record named by "$type" goes by its tree.
  static void Stream(const std::shared_ptr<T>& source, TextWriter& out) {
    if (!source) return out.PutTree(nullptr);
    if constexpr (kHasSubtypes) {
      out.PutTree(detail::Family<T>::Write(*source, out));
    } else {
      detail::StreamPointee(*source, out);
    }
  }
};

}  // namespace Orvalis::json
