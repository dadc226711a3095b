#include "orvalis/base/json/codecs/records.h"

#include <algorithm>
#include <bitset>

#include "orvalis/base/scope_exit.h"
#include "orvalis/base/text/ascii.h"
#include "orvalis/base/type_name.h"

namespace Orvalis::json::detail {
namespace {

using Fields = std::span<const ErasedField>;

constexpr std::string_view kTypeKey = "$type";

/// `expected` is tried first, since members mostly arrive in the order of the table.
const ErasedField* FindField(Fields fields, std::string_view key, std::size_t expected = 0) {
  const auto isExact = [&](const ErasedField& field) { return field.Name == key && !field.Rules.Extension; };
  const auto isAlike = [&](const ErasedField& field) {
    return text::EqualsIgnoreCase(field.Name, key) && !field.Rules.Extension;
  };
  if (expected < fields.size() && isExact(fields[expected])) return &fields[expected];
  auto found = std::ranges::find_if(fields, isExact);
  if (found == fields.end()) found = std::ranges::find_if(fields, isAlike);
  return found == fields.end() ? nullptr : &*found;
}

Object* FindExtension(void* record, Fields fields) {
  const auto found = std::ranges::find_if(fields, [](const ErasedField& field) { return field.Rules.Extension; });
  return found == fields.end() ? nullptr : static_cast<Object*>(found->Locate(record, found->Pointer));
}

void ReadField(const Value& value, void* record, const ErasedField& field, Reader& reader) {
  if (!field.Locate) return;
  const Cursor::Step step(reader, field.Name);
  if (value.IsNull() && field.Rules.RefuseNull) reader.Fail("the member may not be null");
  if (value.IsNull() && field.Rules.SkipNull) return;
  reader.Read(value, field.Locate(record, field.Pointer), *field.MemberType);
}

void ReadUndeclared(std::span<const Member* const> members, Object* extension, Reader& reader) {
  if (extension) {
    std::vector<Member> kept(extension->begin(), extension->end());
    for (const Member* member : members) kept.push_back(*member);
    *extension = Object(std::move(kept));
  } else if (reader.Options().RefuseUnknownMembers) {
    const Cursor::Step step(reader, members.front()->Key);
    reader.Fail("there is no such member");
  }
}

void CheckRequired(Fields fields, const std::bitset<kMaxFields>& seen, Reader& reader) {
  for (std::size_t index = 0; index < fields.size(); ++index) {
    if (!fields[index].Rules.Required || seen[index]) continue;
    const Cursor::Step step(reader, fields[index].Name);
    reader.Fail("a required member is missing");
  }
}

Value WriteField(void* record, const ErasedField& field, Writer& writer) {
  const Cursor::Step step(writer, field.Name);
  writer.SetEnumsByName(field.Rules.ByName);
  Value value = field.Locate ? writer.Write(field.Locate(record, field.Pointer), *field.MemberType)
                             : field.WriteResult(record, field.Pointer, writer);
  if (value.IsNull() && field.Rules.Required) writer.Fail("a required member has no value");
  return value;
}

}  // namespace

void ReadRecord(const Value& value, void* record, Fields fields, Reader& reader) {
  if (value.IsNull()) return;
  std::bitset<kMaxFields> seen;
  std::vector<const Member*> undeclared;
  std::size_t expected = 0;
  for (const Member& member : reader.ExpectObject(value)) {
    if (const ErasedField* field = FindField(fields, member.Key, expected)) {
      ReadField(member.Value, record, *field, reader);
      const std::size_t index = field - fields.data();
      seen[index] = true;
      expected = index + 1;
    } else if (!reader.Options().TypeNames || member.Key != kTypeKey) {
      undeclared.push_back(&member);
    }
  }
  if (!undeclared.empty()) ReadUndeclared(undeclared, FindExtension(record, fields), reader);
  CheckRequired(fields, seen, reader);
}

Value WriteRecord(const void* source, Fields fields, Writer& writer) {
  // Only so that one `Locate` serves both directions: nothing below changes the record.
  void* const record = const_cast<void*>(source);
  const ScopeExit restore([&writer, byName = writer.EnumsByName()] { writer.SetEnumsByName(byName); });

  std::vector<Member> members;
  members.reserve(fields.size());
  for (const ErasedField& field : fields) {
    if (field.Rules.Extension) continue;
    Value value = WriteField(record, field, writer);
    if (!value.IsNull() || !field.Rules.OmitNull) members.emplace_back(std::string(field.Name), std::move(value));
  }
  if (const Object* extension = FindExtension(record, fields)) {
    std::ranges::copy_if(*extension, std::back_inserter(members),
                         [&](const Member& member) { return !FindField(fields, member.Key); });
  }
  return Object(std::move(members));
}

void StreamRecord(const void* source, Fields fields, TextWriter& out) {
  void* const record = const_cast<void*>(source);
  const ScopeExit restore([&out, byName = out.EnumsByName()] { out.SetEnumsByName(byName); });

  out.Open('{');
  std::size_t count = 0;
  for (const ErasedField& field : fields) {
    if (field.Rules.Extension) continue;
    const std::size_t before = out.Size();
    const Cursor::Step step(out, field.Name);
    out.SetEnumsByName(field.Rules.ByName);
    out.Next(count);
    out.PutKey(field.Name);
    const std::size_t start = out.Size();
    if (field.Locate) {
      out.Put(field.Locate(record, field.Pointer), *field.MemberType);
    } else {
      out.PutTree(field.WriteResult(record, field.Pointer, out));
    }
    // Whether a member is left out shows only once its value has been written.
    const bool isNull = out.IsNullSince(start);
    if (isNull && field.Rules.Required) out.Fail("a required member has no value");
    if (isNull && field.Rules.OmitNull) {
      out.Truncate(before);
    } else {
      ++count;
    }
  }
  if (const Object* extension = FindExtension(record, fields)) {
    for (const Member& member : *extension) {
      if (FindField(fields, member.Key)) continue;
      out.Next(count++);
      out.PutKey(member.Key);
      out.PutTree(member.Value);
    }
  }
  out.Close('}', count);
}

const std::string* FindTypeName(const Value& value, Reader& reader) {
  const Value* name = reader.Options().TypeNames ? reader.ExpectObject(value).Find(kTypeKey) : nullptr;
  if (!name) return nullptr;
  const Cursor::Step step(reader, kTypeKey);
  return &reader.ExpectString(*name);
}

bool NamesType(std::string_view name, const std::type_info& type) {
  name = text::TrimAscii(name.substr(0, name.find(',')));
  return name.substr(name.find_last_of(".+") + 1) == TypeName(type);
}

Value WithTypeName(Value record, const std::type_info& type, Writer& writer) {
  if (!writer.Options().TypeNames || !record.IsObject()) return record;
  std::vector<Member> members{{std::string(kTypeKey), FullTypeName(type)}};
  members.insert(members.end(), record.AsObject().begin(), record.AsObject().end());
  return Object(std::move(members));
}

}  // namespace Orvalis::json::detail
