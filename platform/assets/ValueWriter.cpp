/*
 * Turns reflected values into JSON by the same split on TypeShape kind that ValueReader uses,
 * recursing through lists and record fields. The path is carried along just for error messages.
 * Object references are left to the ReferenceNamer, which alone decides how a target is named.
 */
#include "platform/assets/ValueWriter.h"

#include <stdexcept>

#include "platform/assets/AuthoredFields.h"
#include "platform/assets/EnumNames.h"
#include "platform/assets/LeafCodecs.h"
#include "platform/assets/ValueReader.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

Json ValueWriter::Write(const TypeShape& shape, const void* value, const std::string& path) const {
  switch (shape.kind) {
    case ShapeKind::Value:
    case ShapeKind::Class: {
      if (const LeafCodec* codec = LeafCodecs::Instance().Find(shape.id)) return codec->write(value);
      if (const ClassInfo* record = RecordClassOf(shape)) return WriteFields(*record, const_cast<void*>(value), path);
      throw std::logic_error(path + ": values of type " + TypeNameOf(shape.id) + " cannot be written to files");
    }
    case ShapeKind::Enum: {
      const std::int64_t number = shape.readEnum(value);
      // A registered name is preferred; a number without one is written as it is.
      if (const std::string* name = EnumNames::Instance().NameOf(shape.id, number)) return Json(*name);
      return Json(number);
    }
    case ShapeKind::Sequence: {
      Json out = Json::array();
      const TypeShape& element = shape.element();
      // The shape's size and at take a mutable pointer; the list is only read here.
      void* sequence = const_cast<void*>(value);
      const std::size_t count = shape.size(sequence);
      for (std::size_t i = 0; i < count; ++i) out.push_back(Write(element, shape.at(sequence, i), IndexPath(path, i)));
      return out;
    }
    case ShapeKind::ObjectRef:
    case ShapeKind::Pointer: {
      Object* target = shape.readObject(value);
      // None is handled before the namer is needed, so empty references can be written without
      // one.
      if (target == nullptr) return Json(nullptr);
      if (references_ == nullptr) throw std::logic_error(path + ": object references cannot be written here");
      return references_->Name(shape, *target, path);
    }
    case ShapeKind::Shared: {
      void* record = shape.readShared(value);
      if (record == nullptr) return Json(nullptr);
      // The class is asked of the record held, not taken from the declared target, so a derived
      // record is written under its own name and with its own fields.
      const ClassInfo* info = TypeRegistry::Instance().Find(shape.sharedClass(value));
      if (info == nullptr) throw std::logic_error(path + ": a record of an unregistered class cannot be written");
      Json out = Json::object();
      out[std::string(ValueReader::kTypeKey)] = info->name;
      AppendFields(out, *info, record, path);
      return out;
    }
  }
  // Each kind handled above returns or throws by itself.
  return Json(nullptr);
}

Json ValueWriter::WriteFields(const ClassInfo& info, void* self, const std::string& path) const {
  Json out = Json::object();
  AppendFields(out, info, self, path);
  return out;
}

// Adds to an object that may already have keys, which lets a shared record put its type key in
// first.
void ValueWriter::AppendFields(Json& out, const ClassInfo& info, void* self, const std::string& path) const {
  for (const AuthoredField& field : AuthoredFieldsOf(info, self)) {
    out[field.field->name] = Write(*field.field->shape, field.address, JoinPath(path, field.field->name));
  }
}

}  // namespace platform
