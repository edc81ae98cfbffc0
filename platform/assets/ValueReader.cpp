/*
 * Fills reflected values from JSON by recursing over their TypeShape: Read picks a branch by kind,
 * and lists, records and shared records come back to Read for their parts. The path string grows
 * along with the recursion so that a failure can name the exact value. Object references are not
 * resolved here: the slot is set to none and handed to the sink with its path. Whatever is
 * replaced as a whole is first announced to that sink through Replacing. Values are written in
 * place, so a throw part way leaves the parts already read changed.
 */
#include "platform/assets/ValueReader.h"

#include <algorithm>

#include "platform/assets/AuthoredFields.h"
#include "platform/assets/EnumNames.h"
#include "platform/assets/LeafCodecs.h"
#include "platform/assets/LoadError.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

// An empty path stands for the file itself, so its keys get no leading dot: "" and "hp" give "hp",
// while "stats" and "hp" give "stats.hp".
std::string JoinPath(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string IndexPath(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

namespace {
std::string NameList(const std::vector<EnumNames::Entry>& entries) {
  std::string list;
  for (const auto& entry : entries) list += (list.empty() ? "" : ", ") + entry.name;
  return list;
}
}  // namespace

void ValueReader::Read(const Json& in, const TypeShape& shape, void* value, const std::string& path) const {
  switch (shape.kind) {
    case ShapeKind::Value:
    case ShapeKind::Class: {
      // The codec is looked up before the record class, so a class that has both is read as a
      // leaf. ValueWriter::Write uses the same order, which keeps the two forms matching.
      if (const LeafCodec* codec = LeafCodecs::Instance().Find(shape.id)) {
        try {
          codec->read(in, value);
        } catch (const ValueError& error) {
          // A codec is given neither file nor path, so its ValueError carries just the text of
          // what it expected; the place is added here.
          throw LoadError::Expected(file_, path, error.what(), in);
        }
        return;
      }
      if (const ClassInfo* record = RecordClassOf(shape)) {
        if (!in.is_object()) throw LoadError::Expected(file_, path, "an object with the fields of " + record->name, in);
        ReadFields(in, *record, value, path);
        return;
      }
      throw LoadError(file_, path,
                      "values of type " + TypeNameOf(shape.id) +
                          " cannot be read from files (it needs a leaf codec or a registered record)");
    }
    case ShapeKind::Enum: ReadEnum(in, shape, value, path); return;
    case ShapeKind::Sequence: {
      if (!in.is_array()) throw LoadError::Expected(file_, path, "an array", in);
      const TypeShape& element = shape.element();
      // Must come before the resize: slots handed to the sink earlier under this path lie inside
      // the elements about to be dropped.
      if (references_ != nullptr) references_->Replacing(path);
      // Emptying first discards the old elements. Without it a record in the new list would merge
      // into the one that stood at the same index and keep the fields the JSON leaves out.
      shape.resize(value, 0);
      // The full size is set before any element is read, so growth cannot move elements whose
      // slots the sink has already been given.
      shape.resize(value, in.size());
      for (std::size_t i = 0; i < in.size(); ++i) Read(in[i], element, shape.at(value, i), IndexPath(path, i));
      return;
    }
    case ShapeKind::ObjectRef:
    case ShapeKind::Pointer: ReadReference(in, shape, value, path); return;
    case ShapeKind::Shared: ReadShared(in, shape, value, path); return;
  }
}

namespace {
// The record classes a polymorphic field can hold, for messages.
std::string KindsOf(TypeId target) {
  std::string kinds;
  for (const ClassInfo* info : TypeRegistry::Instance().All()) {
    // The same two conditions that ReadShared applies to a named class, so the message lists just
    // the names it would accept.
    if (info->makeRecord && TypeRegistry::Instance().IsAssignable(info->id, target)) {
      kinds += (kinds.empty() ? "" : ", ") + info->name;
    }
  }
  return kinds.empty() ? std::string("none is registered") : kinds;
}
}  // namespace

// Unlike a record held by value, a shared one is not merged: the slot is emptied and a new
// instance made. Since the slot is written again only at the end, a failure on the way leaves it
// empty.
void ValueReader::ReadShared(const Json& in, const TypeShape& shape, void* value, const std::string& path) const {
  if (references_ != nullptr) references_->Replacing(path);
  shape.writeShared(value, nullptr, nullptr);
  if (in.is_null()) return;
  const std::string baseName = TypeNameOf(shape.target);
  if (!in.is_object()) {
    throw LoadError::Expected(file_, path, "null or an object with a \"type\" (a " + baseName + ") and its fields", in);
  }
  auto type = in.find(kTypeKey);
  if (type == in.end()) {
    throw LoadError(file_, path,
                    "expected a \"type\" naming the record's class, there is none; one of " + KindsOf(shape.target));
  }
  const std::string typePath = JoinPath(path, kTypeKey);
  if (!type->is_string()) throw LoadError::Expected(file_, typePath, "a class name", *type);
  const std::string name = type->get<std::string>();
  const ClassInfo* info = TypeRegistry::Instance().FindByName(name);
  // An unregistered name, a class that cannot be made as a record and a class unrelated to the
  // target all end in the same message.
  if (info == nullptr || !info->makeRecord || !TypeRegistry::Instance().IsAssignable(info->id, shape.target)) {
    throw LoadError(
        file_, typePath,
        "unknown record class \"" + name + "\" for a " + baseName + "; expected one of " + KindsOf(shape.target));
  }
  std::shared_ptr<void> record = info->makeRecord();
  // The type key is reserved because it is no field of the record; ReadFields would otherwise
  // refuse it as unknown.
  ReadFields(in, *info, record.get(), path, {kTypeKey});
  // A base may lie at another address than the whole record, so the pointer is converted by class.
  // This has to happen while `record` still holds the instance, before it is moved into the slot.
  void* asTarget = TypeRegistry::Instance().Upcast(info->id, record.get(), shape.target);
  shape.writeShared(value, std::move(record), asTarget);
}

// With registered names, a string must be one of them and a number must belong to one: if the
// names cover 1 and 2, then 3 is refused. Without names any integer is taken and strings are
// refused.
void ValueReader::ReadEnum(const Json& in, const TypeShape& shape, void* value, const std::string& path) const {
  const auto* names = EnumNames::Instance().Find(shape.id);
  const std::string expected =
      names != nullptr ? "one of " + NameList(*names) + " (or its number)" : std::string("an integer");
  if (in.is_string() && names != nullptr) {
    if (auto number = EnumNames::Instance().ValueOf(shape.id, in.get<std::string>())) {
      shape.writeEnum(value, *number);
      return;
    }
  } else if (in.is_number_integer()) {
    const auto number = in.get<std::int64_t>();
    if (names == nullptr || EnumNames::Instance().NameOf(shape.id, number) != nullptr) {
      shape.writeEnum(value, number);
      return;
    }
  }
  throw LoadError::Expected(file_, path, expected, in);
}

void ValueReader::ReadReference(const Json& in, const TypeShape& shape, void* value, const std::string& path) const {
  if (references_ != nullptr) references_->Replacing(path);
  shape.writeObject(value, nullptr);
  if (in.is_null()) return;
  constexpr const char* kForm = R"(null, {"ref": "<id>"} or {"ref": "<id>", "behaviour": "<class>"})";
  if (!in.is_object()) throw LoadError::Expected(file_, path, kForm, in);
  ObjectReference reference;
  bool hasId = false;
  for (const auto& [key, item] : in.items()) {
    if (key == "ref") {
      if (!item.is_string() || item.get<std::string>().empty()) {
        throw LoadError::Expected(file_, JoinPath(path, key), "the id of an object of this file", item);
      }
      reference.id = item.get<std::string>();
      hasId = true;
    } else if (key == "behaviour") {
      if (!item.is_string()) throw LoadError::Expected(file_, JoinPath(path, key), "a class name", item);
      reference.behaviour = item.get<std::string>();
    } else {
      throw LoadError(file_, JoinPath(path, key), "unknown key; expected \"ref\" and optionally \"behaviour\"");
    }
  }
  if (!hasId) throw LoadError(file_, path, std::string("expected ") + kForm + ", the \"ref\" is missing");
  // Tested after null and the form, so null is accepted without a sink, and a malformed reference
  // is reported as such first.
  if (references_ == nullptr) throw LoadError(file_, path, "object references are not allowed here");
  // The id is not looked up here. The shape goes along because the slot's address alone does not
  // tell what type it holds.
  references_->Reference(reference, shape, value, path);
}

// Walks the keys of the JSON rather than the fields of the class, which is why absent fields stay
// untouched and a misspelt key is an error.
void ValueReader::ReadFields(const Json& in, const ClassInfo& info, void* self, const std::string& path,
                             std::initializer_list<std::string_view> reserved) const {
  if (!in.is_object()) throw LoadError::Expected(file_, path, "an object with the fields of " + info.name, in);
  const std::vector<AuthoredField> fields = AuthoredFieldsOf(info, self);
  for (const auto& [key, item] : in.items()) {
    if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
    ReadField(info, fields, key, item, JoinPath(path, key));
  }
}

void ValueReader::ReadField(const ClassInfo& info, std::span<const AuthoredField> fields, std::string_view name,
                            const Json& in, const std::string& path) const {
  auto found =
      std::find_if(fields.begin(), fields.end(), [&](const AuthoredField& f) { return f.field->name == name; });
  if (found == fields.end()) {
    std::string known;
    for (const AuthoredField& field : fields) known += (known.empty() ? "" : ", ") + field.field->name;
    throw LoadError(file_, path,
                    "unknown field of " + info.name + "; " +
                        (known.empty() ? std::string("it has no authored fields") : "expected one of " + known));
  }
  // The address points into the object itself, so a nested record is read over its present
  // contents.
  Read(in, *found->field->shape, found->address, path);
}

}  // namespace platform
