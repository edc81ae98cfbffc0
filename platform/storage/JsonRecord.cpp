/*
 * Converts values to JSON and back by walking their TypeShape at run time. Writing recurses
 * between WriteJsonValue and WriteRecord; reading recurses inside Reader. On both paths a codec
 * found for a type is tried before its kind decides. Text input goes through ParseAndRead, which
 * parses it, runs the read step it was given and logs the problems gathered in the report. Data of
 * the wrong kind becomes a line in that report, while a type without a JSON form throws.
 */
#include "platform/storage/JsonRecord.h"

#include <stdexcept>
#include <string>

#include "platform/core/JsonNesting.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/storage/JsonCodecs.h"

namespace platform {

namespace {

// Judges the field's own kind before any codec is looked up, so a codec does not bring a pointer
// field in. A sequence of pointers passes; its elements then need a codec or they throw.
bool InJsonForm(const FieldInfo& field) {
  if (field.use != MemberUse::Authored || field.shape == nullptr) return false;
  return field.shape->kind != ShapeKind::Pointer && field.shape->kind != ShapeKind::ObjectRef &&
         field.shape->kind != ShapeKind::Shared;
}

std::string NameOf(TypeId type) {
  if (const ClassInfo* info = TypeRegistry::Instance().Find(type)) return info->name;
  return type.name();
}

[[noreturn]] void ThrowNoForm(TypeId type) {
  throw std::logic_error("No JSON form for type " + NameOf(type) + ": register it or give it a codec");
}

// Visits the authored fields of a record, bases' fields first.
template <class Visit>
void ForEachField(const ClassInfo& info, void* self, const Visit& visit) {
  for (const BaseInfo& base : info.bases) {
    if (const ClassInfo* baseInfo = TypeRegistry::Instance().Find(base.id)) {
      // The fields of a base take their addresses from the base subobject, which need not start
      // where the derived object does, hence the upcast.
      ForEachField(*baseInfo, base.upcast(self), visit);
    }
  }
  for (const FieldInfo& field : info.fields) {
    if (InJsonForm(field)) visit(field, field.address(self));
  }
}

Json WriteRecord(const ClassInfo& info, const void* self) {
  Json object = Json::object();
  // The walk hands out mutable addresses; writing only reads through them.
  ForEachField(info, const_cast<void*>(self), [&](const FieldInfo& field, void* address) {
    // Bases come first, so a derived field that reuses a base's name replaces its value here;
    // reading then gives both fields that one value.
    object[field.name] = WriteJsonValue(*field.shape, address);
  });
  return object;
}

class Reader {
 public:
  explicit Reader(JsonReadReport& report) : report_(report) {}

  // False when the JSON is not a value of the shape's kind; the value is then unchanged.
  bool Read(const TypeShape& shape, const Json& json, void* value, const std::string& path) {
    if (const JsonCodec* codec = JsonCodecs::Instance().Find(shape.id)) {
      // The value stays unchanged on a mismatch only if the codec assigns nothing before it
      // returns false.
      if (codec->read(json, value)) return true;
      return Mismatch(path, codec->expected, json);
    }
    switch (shape.kind) {
      case ShapeKind::Enum:
        if (!json.is_number_integer()) return Mismatch(path, "an integer", json);
        // The cast keeps the bits of an unsigned number above the signed range:
        // 18446744073709551615 arrives as -1.
        shape.writeEnum(value, json.is_number_unsigned() ? static_cast<std::int64_t>(json.get<std::uint64_t>())
                                                         : json.get<std::int64_t>());
        return true;
      case ShapeKind::Sequence: return ReadSequence(shape, json, value, path);
      case ShapeKind::Class: return ReadRecord(shape, json, value, path);
      case ShapeKind::Value:
      case ShapeKind::Pointer:
      case ShapeKind::ObjectRef:
      case ShapeKind::Shared: break;
    }
    // Thrown, not reported, because no other JSON text would help. Values read before this point
    // stay assigned.
    ThrowNoForm(shape.id);
  }

  // False when the JSON is not an object; fields absent from it keep their values.
  bool ReadFields(const ClassInfo& info, const Json& json, void* self, const std::string& path) {
    if (!json.is_object()) return Mismatch(path, "an object", json);
    ForEachField(info, self, [&](const FieldInfo& field, void* address) {
      auto found = json.find(field.name);
      if (found == json.end()) return;
      // The result is dropped on purpose: a field that fails has already been reported, and the
      // fields after it are still read.
      Read(*field.shape, *found, address, path.empty() ? field.name : path + "." + field.name);
    });
    return true;
  }

 private:
  bool ReadSequence(const TypeShape& shape, const Json& json, void* value, const std::string& path) {
    // Tested before the first resize, so JSON of another kind leaves the old elements in place.
    if (!json.is_array()) return Mismatch(path, "an array", json);
    const TypeShape& element = shape.element();
    // Fresh elements, so nothing of the old contents leaks into the new array.
    shape.resize(value, 0);
    shape.resize(value, json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
      Read(element, json[i], shape.at(value, i), path + "[" + std::to_string(i) + "]");
    }
    return true;
  }

  bool ReadRecord(const TypeShape& shape, const Json& json, void* value, const std::string& path) {
    const ClassInfo* info = TypeRegistry::Instance().Find(shape.id);
    if (info == nullptr) ThrowNoForm(shape.id);
    return ReadFields(*info, json, value, path);
  }

  // Returns false so that callers can report and fail in one statement. A text found at
  // containers[0].id, where an enum is due, gives "containers[0].id: expected an integer, found
  // string".
  bool Mismatch(const std::string& path, const std::string& expected, const Json& found) {
    report_.problems.push_back((path.empty() ? std::string("the text") : path) + ": expected " + expected + ", found " +
                               found.type_name());
    return false;
  }

  JsonReadReport& report_;
};

JsonReadReport ParseAndRead(std::string_view text, std::string_view source,
                            const std::function<JsonReadReport(const Json&)>& read) {
  JsonReadReport report;
  Json json;
  // Measured on the raw text, so input past the limit reaches neither the parser nor the recursive
  // reader.
  if (NestsTooDeep(text)) {
    report.read = false;
    report.problems.push_back("nested deeper than " + std::to_string(kMaxJsonNesting) + " levels");
  } else {
    try {
      json = Json::parse(text);
    } catch (const Json::exception& error) {
      report.read = false;
      report.problems.push_back(std::string("not JSON: ") + error.what());
    }
  }
  // Stands outside the try, so the std::logic_error for a type without a form reaches the caller.
  // The report replaced here is still empty.
  if (report.read) report = read(json);
  for (const std::string& problem : report.problems) {
    Log::Warning(std::string(source) + ": " + problem + "; " +
                 (report.read ? "that value was not read" : "the text was not read"));
  }
  return report;
}

}  // namespace

Json WriteJsonValue(const TypeShape& shape, const void* value) {
  if (const JsonCodec* codec = JsonCodecs::Instance().Find(shape.id)) return codec->write(value);
  switch (shape.kind) {
    case ShapeKind::Enum: return Json(shape.readEnum(value));
    case ShapeKind::Sequence: {
      Json array = Json::array();
      void* sequence = const_cast<void*>(value);
      const std::size_t count = shape.size(value);
      for (std::size_t i = 0; i < count; ++i) array.push_back(WriteJsonValue(shape.element(), shape.at(sequence, i)));
      return array;
    }
    case ShapeKind::Class:
      // An unregistered class leaves the switch and throws below.
      if (const ClassInfo* info = TypeRegistry::Instance().Find(shape.id)) return WriteRecord(*info, value);
      break;
    case ShapeKind::Value:
    case ShapeKind::Pointer:
    case ShapeKind::ObjectRef:
    case ShapeKind::Shared: break;
  }
  ThrowNoForm(shape.id);
}

// Logs nothing itself; callers that start from parsed JSON must look at the report.
JsonReadReport ReadJsonValue(const TypeShape& shape, const Json& json, void* value) {
  JsonReadReport report;
  Reader reader(report);
  // A top level of the wrong kind assigns nothing; the value stays as the caller's default.
  if (!reader.Read(shape, json, value, "")) report.read = false;
  return report;
}

JsonReadReport ReadJsonText(const TypeShape& shape, std::string_view text, void* value, std::string_view source) {
  return ParseAndRead(text, source, [&](const Json& json) { return ReadJsonValue(shape, json, value); });
}

// Indent -1 keeps the output on one line, and false leaves non-ASCII characters as UTF-8 instead
// of escapes. The default error handler would throw on invalid UTF-8.
std::string DumpCompact(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

Json WriteObjectJson(const Object& object) {
  const ClassInfo* info = TypeRegistry::Instance().FindRuntimeClass(object);
  if (info == nullptr || info->fromObject == nullptr) ThrowNoForm(TypeId(typeid(object)));
  // Goes straight to the fields, so a codec for the runtime class itself is not consulted; codecs
  // still apply to its fields.
  return WriteRecord(*info, info->fromObject(const_cast<Object&>(object)));
}

JsonReadReport ReadObjectJsonText(Object& object, std::string_view text, std::string_view source) {
  const ClassInfo* info = TypeRegistry::Instance().FindRuntimeClass(object);
  // Checked before parsing, so a class without a form throws even when the text is not JSON.
  if (info == nullptr || info->fromObject == nullptr) ThrowNoForm(TypeId(typeid(object)));
  void* self = info->fromObject(object);
  return ParseAndRead(text, source, [&](const Json& json) {
    JsonReadReport report;
    Reader reader(report);
    // Starts at ReadFields, matching WriteObjectJson, which also passes over a codec for the whole
    // object.
    if (!reader.ReadFields(*info, json, self, "")) report.read = false;
    return report;
  });
}

}  // namespace platform
