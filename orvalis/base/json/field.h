#pragma once

#include <string_view>
#include <tuple>
#include <type_traits>

#include "orvalis/base/api.h"

namespace Orvalis::json {

/// How one member travels. With no rule it may be missing, which keeps its value, and an absent value is written as
/// null. Reading null then empties an optional, a pointer, a text, a list or a map, leaves a nested record as it is,
/// and is an error for anything else.
struct ORVALIS_API Rules {
  bool OmitNull = false;
  bool SkipNull = false;
  bool RefuseNull = false;
  bool Required = false;
  bool ByName = false;
  bool Extension = false;
};

/// One row of a record's table, which stands below the members it names and may name private ones:
///
///     static constexpr auto kFields = std::tuple{json::Field("uid", &Session::Uid).NoNull(),
///                                                json::Field("token", &Session::Token)};
///
/// A derived record joins tables with `std::tuple_cat(Base::kFields, std::tuple{...})`. A row that names a const
/// member function is written and never read.
template <class MemberPointer>
struct ORVALIS_API Field {
  /// False for a row that names a getter.
  static constexpr bool kIsData = std::is_member_object_pointer_v<MemberPointer>;

  std::string_view Name;
  MemberPointer Pointer;
  json::Rules Rules;

  constexpr Field(std::string_view name, MemberPointer pointer) : Name(name), Pointer(pointer) {}

  /// An absent value is left out when writing.
  constexpr Field OmitNull() const { return With(&json::Rules::OmitNull); }

  /// As `OmitNull`, and reading null keeps the member's value, whatever its type.
  constexpr Field Optional() const { return OmitNull().With(&json::Rules::SkipNull); }

  /// As `OmitNull`, and the member may be missing but not null.
  constexpr Field NoNull() const { return OmitNull().With(&json::Rules::RefuseNull); }

  /// The member must be there and not null, both when reading and when writing.
  constexpr Field Required() const { return With(&json::Rules::RefuseNull).With(&json::Rules::Required); }

  /// Enumerations in the member, also inside optionals, lists and maps, are written as names instead of numbers.
  constexpr Field ByName() const { return With(&json::Rules::ByName); }

 private:
  constexpr Field With(bool json::Rules::* rule) const {
    Field field = *this;
    field.Rules.*rule = true;
    return field;
  }
};

class Object;

/// The row of a member that keeps whatever the record does not declare. Its entries are written last.
template <class T>
constexpr Field<Object T::*> Extension(Object T::* pointer) {
  Field field({}, pointer);
  field.Rules.Extension = true;
  return field;
}

/// Declared in a polymorphic base as `using Subtypes = json::Subtypes<A, B>;`, lists the records that a `shared_ptr` to
/// it may hold. Each is written with its own table, and "$type" can create no other. Forward declarations will do.
template <class... Records>
struct ORVALIS_API Subtypes {};

template <class T>
concept Record = requires { T::kFields; };

/// Calls `visit` with each `Field` of `T`, in order.
template <Record T, class Visitor>
constexpr void ForEachField(Visitor&& visit) {
  std::apply([&](const auto&... fields) { (visit(fields), ...); }, T::kFields);
}

}  // namespace Orvalis::json
