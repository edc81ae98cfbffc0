/*
 * Checked reading steps shared by the state-machine and behaviour-tree readers. Each helper takes
 * the JSON value, the file name and the path reached so far, and throws a LoadError naming the
 * exact spot when the content does not fit. ReadBlackboard has to run before ReadAction or
 * ReadCondition, because tasks link their parameters to the variables it adds. Both task readers
 * go through one template, which makes the object by its registered class name, fills its fields
 * and hands it to the graph.
 */
#include "platform/graphs/GraphFileParts.h"

#include <algorithm>

#include "platform/assets/AuthoredFields.h"
#include "platform/assets/LoadError.h"
#include "platform/assets/ValueReader.h"
#include "platform/core/TypeRegistry.h"
#include "platform/graphs/Parameter.h"

namespace platform::graphs::file_parts {

// Stops at the first key outside the list and names the allowed ones in the message: for {"id",
// "kind"} the text ends in "id", "kind", quotes included.
void CheckKeys(const Json& in, std::initializer_list<std::string_view> allowed, const std::string& file,
               const std::string& path) {
  if (!in.is_object()) throw LoadError::Expected(file, path, "an object", in);
  for (const auto& [key, value] : in.items()) {
    if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
    std::string known;
    for (std::string_view name : allowed) known += (known.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    throw LoadError(file, JoinPath(path, key), "unknown key; expected one of " + known);
  }
}

// A missing key and a value of the wrong kind get different messages, so the second can show what
// was found instead.
std::string ReadName(const Json& in, std::string_view key, const std::string& file, const std::string& path) {
  const std::string at = JoinPath(path, key);
  if (!in.contains(key)) throw LoadError(file, at, "expected a name, there is none");
  const Json& value = in[std::string(key)];
  if (!value.is_string() || value.get<std::string>().empty()) {
    throw LoadError::Expected(file, at, "a name (a non-empty string)", value);
  }
  return value.get<std::string>();
}

// The fallback covers a missing key only; a present value that is not a boolean, such as 0 or
// "true", is refused.
bool ReadBool(const Json& in, std::string_view key, bool fallback, const std::string& file, const std::string& path) {
  if (!in.contains(key)) return fallback;
  const Json& value = in[std::string(key)];
  if (!value.is_boolean()) throw LoadError::Expected(file, JoinPath(path, key), "true or false", value);
  return value.get<bool>();
}

// A missing count reads as 0, the same as an explicit 0, so callers cannot tell the two apart.
int ReadCount(const Json& in, std::string_view key, const std::string& file, const std::string& path) {
  if (!in.contains(key)) return 0;
  const Json& value = in[std::string(key)];
  // The range is checked on the 64-bit value, so the narrower read below cannot overflow. 1000000
  // passes; 1000001, -1 and 2.5 are refused.
  if (!value.is_number_integer() || value.get<std::int64_t>() < 0 || value.get<std::int64_t>() > 1'000'000) {
    throw LoadError::Expected(file, JoinPath(path, key), "a whole number from 0 to 1000000", value);
  }
  return value.get<int>();
}

const Json& ReadArray(const Json& in, std::string_view key, const std::string& file, const std::string& path) {
  // Static because the function returns a reference: the empty array has to outlive the call.
  // Otherwise the result points into `in`, which the caller must keep alive while using it.
  static const Json kEmpty = Json::array();
  if (!in.contains(key)) return kEmpty;
  const Json& value = in[std::string(key)];
  if (!value.is_array()) throw LoadError::Expected(file, JoinPath(path, key), "an array", value);
  return value;
}

// Variables are added in file order. A throw part-way leaves the earlier ones in the graph, so a
// caller should discard the graph when this fails.
void ReadBlackboard(const Json& root, Graph& graph, const std::string& file) {
  const Json& entries = ReadArray(root, "blackboard", file, "");
  const ValueReader reader(file, nullptr);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string path = IndexPath("blackboard", i);
    const Json& entry = entries[i];
    CheckKeys(entry, {"name", "type", "value"}, file, path);
    const std::string name = ReadName(entry, "name", file, path);
    const std::string typeName = ReadName(entry, "type", file, path);
    const VariableTypes::Entry* type = VariableTypes::Instance().Find(typeName);
    if (type == nullptr) {
      throw LoadError(
          file, JoinPath(path, "type"),
          "unknown variable type \"" + typeName + "\"; expected one of " + VariableTypes::Instance().Names());
    }
    if (graph.GetBlackboard().Find(name) != nullptr) {
      throw LoadError(file, JoinPath(path, "name"), "a second variable named \"" + name + "\"");
    }
    Variable& variable = graph.GetBlackboard().Add(name, *type);
    // The value is read straight into the variable's storage, using the shape its type declared.
    // Without a "value" key the variable stays as Add made it.
    if (entry.contains("value"))
      reader.Read(entry["value"], variable.Shape(), variable.Address(), JoinPath(path, "value"));
  }
}

namespace {

// The class is checked from the registry before anything is created: it must be known, assignable
// to Base and not abstract. `kindWords` only shapes the error messages.
template <class Base>
Base& ReadTask(const Json& in, Graph& graph, const std::string& file, const std::string& path, const std::string& node,
               std::string_view kindWords) {
  if (!in.is_object()) throw LoadError::Expected(file, path, std::string("an ") + std::string(kindWords), in);
  const std::string classPath = JoinPath(path, "class");
  if (!in.contains("class") || !in["class"].is_string()) {
    throw LoadError::Expected(file, classPath, "the registered name of " + std::string(kindWords) + " class",
                              in.value("class", Json()));
  }
  const std::string className = in["class"].get<std::string>();
  const TypeRegistry& registry = TypeRegistry::Instance();
  const ClassInfo* info = registry.FindByName(className);
  if (info == nullptr) {
    throw LoadError(file, classPath,
                    "unknown class \"" + className + "\"; expected a registered " + std::string(kindWords) + " class");
  }
  if (!registry.IsAssignable(info->id, TypeOf<Base>()) || info->fromObject == nullptr) {
    throw LoadError(file, classPath, "class \"" + className + "\" is not " + std::string(kindWords));
  }
  if (!info->create) throw LoadError(file, classPath, "class \"" + className + "\" is abstract; it cannot be made");

  std::unique_ptr<Object> made = info->create();
  // Field access needs the address of the concrete type, which can differ from the Object address,
  // hence the conversion through the class's own function.
  void* self = info->fromObject(*made);
  const ValueReader reader(file, nullptr);
  reader.ReadFields(in, *info, self, path, {"class"});
  // Linking comes after the fields are read, since a parameter learns from the JSON what it refers
  // to. Fields that are not parameters are skipped.
  for (const AuthoredField& field : AuthoredFieldsOf(*info, self)) {
    ParameterBase* parameter = AsParameter(field.field->shape->id, field.address);
    if (parameter == nullptr) continue;
    if (auto problem = parameter->Link(graph.GetBlackboard())) {
      throw LoadError(file, JoinPath(path, field.field->name), *problem);
    }
  }
  // Ownership moves only after the cast succeeds: until then `made` still destroys the object if
  // something throws.
  auto* task = dynamic_cast<Base*>(made.get());
  if (task == nullptr) throw LoadError(file, classPath, "class \"" + className + "\" is not " + std::string(kindWords));
  (void)made.release();
  // The node name carries the class for error reports: node "a" with class Wait becomes node "a"
  // (Wait).
  graph.Adopt(std::unique_ptr<Task>(task), node + " (" + className + ")");
  return *task;
}

}  // namespace

ActionTask& ReadAction(const Json& in, Graph& graph, const std::string& file, const std::string& path,
                       const std::string& node) {
  return ReadTask<ActionTask>(in, graph, file, path, node, "action task");
}

ConditionTask& ReadCondition(const Json& in, Graph& graph, const std::string& file, const std::string& path,
                             const std::string& node) {
  return ReadTask<ConditionTask>(in, graph, file, path, node, "condition task");
}

std::string Quoted(std::string_view kind, std::string_view name) {
  return std::string(kind) + " \"" + std::string(name) + "\"";
}

}  // namespace platform::graphs::file_parts
