/*
 * Keeps bindings in a vector in binding order, with a hash index from key to position, and
 * resolves and injects from them. Both Bind overloads fill the two through Append; Resolve tries
 * the index first and then walks the vector. The Inject overloads for all bindings and for a game
 * object end in the one for a single object, which takes the class description from
 * BXInjectableTypes and fills the marked members through Resolve. What a member needs must
 * therefore be bound before its object is injected.
 */
#include "framework/core/injection/BXContainer.h"

#include <stdexcept>
#include <typeinfo>

#include "framework/core/injection/ArgumentNullError.h"
#include "framework/core/injection/IBXInjectable.h"

namespace brevix {

namespace {

constexpr const char* kAlreadyBound = "Object of this type already exists in the dependency container";

const platform::TypeRegistry& Registry() { return platform::TypeRegistry::Instance(); }

// An object bound under its own class that is not registered has no base chain
// of its own to walk.
bool IsUnregisteredOwnClass(platform::TypeId key, const platform::Object& object) {
  return key == platform::TypeId(typeid(object)) && Registry().Find(key) == nullptr;
}

// Whether a registered class that the object is reaches `type`: the object is
// asked as injection asks it.
bool IsThroughRegisteredAncestor(platform::Object& object, platform::TypeId type) {
  for (const platform::ClassInfo* info : Registry().All()) {
    if (info->fromObject != nullptr && info->fromObject(object) != nullptr && Registry().IsAssignable(info->id, type)) {
      return true;
    }
  }
  return false;
}

}  // namespace

const platform::Registered IBXContainer::registration_ = platform::Reflect<IBXContainer>("IBXContainer").Register();
const platform::Registered BXContainer::registration_ =
    platform::Reflect<BXContainer>("BXContainer").Base<IBXContainer>().Register();

BXContainer::BXContainer() {
  (void)BXInjectableTypes::Instance();
  // The container does not own itself: the self-binding shares no ownership.
  Append(platform::TypeOf<IBXContainer>(), std::shared_ptr<platform::Object>(std::shared_ptr<void>(), this));
}

BXContainer::~BXContainer() {
  // The index goes first because its positions would point past the end of the shrinking vector if
  // an object called Resolve while being destroyed.
  keyIndex_.clear();
  while (!dependencies.empty()) dependencies.pop_back();
}

void BXContainer::Append(platform::TypeId key, std::shared_ptr<platform::Object> obj) {
  // The size before the push is the new binding's position: the container itself takes 0, the next
  // object 1. Positions stay valid because bindings are only removed in the destructor.
  keyIndex_.emplace(key, dependencies.size());
  dependencies.push_back({key, std::move(obj)});
}

void BXContainer::Bind(std::shared_ptr<platform::Object> obj) {
  if (obj == nullptr) throw ArgumentNullError("obj");
  const platform::TypeId key(typeid(*obj));
  if (keyIndex_.contains(key)) throw std::logic_error(kAlreadyBound);
  Append(key, std::move(obj));
}

void BXContainer::Bind(platform::TypeId key, std::shared_ptr<platform::Object> obj) {
  // The key is given here, so a duplicate is reported even when the object is null; the other
  // overload needs the object to find its key and tests null first.
  if (keyIndex_.contains(key)) throw std::logic_error(kAlreadyBound);
  if (obj == nullptr) throw ArgumentNullError("obj");
  Append(key, std::move(obj));
}

platform::Object* BXContainer::Resolve(platform::TypeId type) const {
  auto exact = keyIndex_.find(type);
  if (exact != keyIndex_.end()) return dependencies[exact->second].object.get();
  for (const Binding& binding : dependencies) {
    if (Registry().IsAssignable(binding.key, type)) return binding.object.get();
    if (IsUnregisteredOwnClass(binding.key, *binding.object) && IsThroughRegisteredAncestor(*binding.object, type)) {
      return binding.object.get();
    }
  }
  return nullptr;
}

std::vector<platform::Object*> BXContainer::Bindings() const {
  std::vector<platform::Object*> objects;
  objects.reserve(dependencies.size());
  for (const Binding& binding : dependencies) objects.push_back(binding.object.get());
  return objects;
}

void BXContainer::Inject() {
  // What the injected methods bind meanwhile is not part of this pass.
  std::vector<std::shared_ptr<platform::Object>> bound;
  // Walking the vector itself would break once an injected method binds something, since push_back
  // may reallocate it.
  bound.reserve(dependencies.size());
  for (const Binding& binding : dependencies) bound.push_back(binding.object);
  for (const auto& object : bound) Inject(object.get());
}

void BXContainer::Inject(platform::GameObject& gameObject, bool includeInactive) {
  for (IBXInjectable* component : gameObject.GetBehavioursInChildren<IBXInjectable>(includeInactive)) {
    Inject(dynamic_cast<platform::Object*>(component));
  }
}

void BXContainer::Inject(platform::Object* targetObject) {
  if (targetObject == nullptr) throw ArgumentNullError("targetObject");
  const BXInjectableTypeInfo* type = BXInjectableTypes::Instance().FindFor(*targetObject);
  if (type == nullptr) return;

  // Fields are filled first, then properties, then methods are called, so a marked method can
  // already use the injected members. A type that does not resolve is passed on as null in all
  // three cases; nothing throws here for it.
  for (const auto& field : type->InjectableFields) {
    const platform::TypeShape& shape = *field.info->shape;
    shape.writeObject(field.info->address(type->Self(*targetObject, field.level)), Resolve(shape.target));
  }
  for (const auto& property : type->InjectableProperties) {
    property.info->set(type->Self(*targetObject, property.level), Resolve(property.info->type));
  }
  for (const auto& method : type->InjectableMethods) {
    std::vector<platform::Object*> arguments;
    arguments.reserve(method.info->parameters.size());
    for (const platform::TypeId& parameter : method.info->parameters) arguments.push_back(Resolve(parameter));
    method.info->invoke(type->Self(*targetObject, method.level), arguments);
  }
}

}  // namespace brevix
