/*
 * Joins typed graph parameters to code that knows only type ids and raw addresses. Registration,
 * run by a static member of Parameter<T>, stores an upcast and a JSON codec. The upcast lets
 * AsParameter turn a field into a ParameterBase, whose Link resolves the authored name to a
 * variable; the codec reads and writes the authored form.
 */
#include "platform/graphs/Parameter.h"

#include <unordered_map>

#include "platform/assets/AuthoredFields.h"
#include "platform/assets/LoadError.h"
#include "platform/assets/ValueReader.h"

namespace platform::graphs {

namespace {

struct ParameterType {
  TypeId valueType;
  detail::ParameterUpcast upcast;
};

std::unordered_map<TypeId, ParameterType>& ParameterTypes() {
  // A function-local static, because registrations run during static initialisation, in no fixed
  // order across source files.
  static std::unordered_map<TypeId, ParameterType> types;
  return types;
}

}  // namespace

std::optional<std::string> ParameterBase::Link(Blackboard& blackboard) {
  // Cleared first, so after a failed link Value falls back to the own value instead of a variable
  // from an earlier blackboard.
  variable_ = nullptr;
  if (!IsBound()) return std::nullopt;
  Variable* variable = blackboard.Find(variableName_);
  if (variable == nullptr) return "no blackboard variable is named \"" + variableName_ + "\"";
  if (variable->Type() != ValueType()) {
    return "the blackboard variable \"" + variableName_ + "\" holds a " + variable->TypeName() + "; expected a " +
           detail::ValueTypeName(ValueType());
  }
  variable_ = variable;
  return std::nullopt;
}

ParameterBase* AsParameter(TypeId fieldType, void* address) {
  // The upcast casts from void* unchecked, so `address` must hold an object of exactly the type
  // `fieldType`.
  auto found = ParameterTypes().find(fieldType);
  return found == ParameterTypes().end() ? nullptr : found->second.upcast(address);
}

namespace detail {

bool RegisterParameterType(TypeId parameterType, TypeId valueType, ParameterUpcast upcast, LeafCodec codec) {
  ParameterTypes().try_emplace(parameterType, ParameterType{valueType, upcast});
  codec.typeName = "parameter of " + ValueTypeName(valueType);
  LeafCodecs::Instance().AddIfAbsent(parameterType, std::move(codec));
  return true;
}

void ReadParameterValue(const TypeShape& valueShape, const Json& in, void* value) {
  if (const LeafCodec* codec = LeafCodecs::Instance().Find(valueShape.id)) {
    codec->read(in, value);
    return;
  }
  if (RecordClassOf(valueShape) == nullptr) {
    throw ValueError("{\"variable\": <name>}: a " + ValueTypeName(valueShape.id) +
                     " parameter comes from the blackboard");
  }
  try {
    // The reader is given no file name, so its LoadError becomes a ValueError that keeps path and
    // problem: "a.b" and "p" end up as "(a.b: p)" after the type's name.
    ValueReader("", nullptr).Read(in, valueShape, value, "");
  } catch (const LoadError& error) {
    const std::string where = error.Path().empty() ? "" : error.Path() + ": ";
    throw ValueError("a " + ValueTypeName(valueShape.id) + " (" + where + error.Problem() + ")");
  }
}

Json WriteParameterValue(TypeId valueType, const void* value) {
  const LeafCodec* codec = LeafCodecs::Instance().Find(valueType);
  return codec != nullptr ? codec->write(value) : Json();
}

std::string ValueTypeName(TypeId valueType) {
  if (const VariableTypes::Entry* entry = VariableTypes::Instance().Find(valueType)) return entry->name;
  return TypeNameOf(valueType);
}

}  // namespace detail

}  // namespace platform::graphs
