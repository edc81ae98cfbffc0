#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "framework/core/injection/IBXContainer.h"
#include "platform/core/Object.h"

namespace brevix {

// An engine module (the asset store, the tween engine, the remote
// configuration, ...) as a binding of the container. The modules are not
// engine objects, so the composition root binds each inside one of these;
// services, systems and views are handed the module through injection
// instead of asking for the one that lives now, and a test binds its own.
//
// The holder does not keep a module alive unless it was given shared
// ownership: a module outlives every container, since whoever owns the
// modules drops the containers before them.
template <class T>
class BXEngineModule final : public platform::Object {
 public:
  explicit BXEngineModule(T& module) : module_(std::shared_ptr<T>(), &module) {}
  explicit BXEngineModule(std::shared_ptr<T> module) : module_(std::move(module)) {
    if (module_ == nullptr) throw std::invalid_argument("An engine module binding needs a module");
  }

  [[nodiscard]] T& Get() const { return *module_; }
  // Shares the module's ownership when the holder was given it; else it owns
  // nothing (use_count 0) but still points at the module.
  [[nodiscard]] const std::shared_ptr<T>& Shared() const { return module_; }

 private:
  std::shared_ptr<T> module_;
};

// Binds the module under its holder's class.
template <class T>
void BindEngineModule(IBXContainer& container, T& module) {
  container.Bind(std::make_shared<BXEngineModule<T>>(module));
}
template <class T>
void BindEngineModule(IBXContainer& container, std::shared_ptr<T> module) {
  container.Bind(std::make_shared<BXEngineModule<T>>(std::move(module)));
}

// The module bound in the container, or null.
template <class T>
[[nodiscard]] T* ResolveEngineModule(const IBXContainer& container) {
  auto* holder = container.Resolve<BXEngineModule<T>>();
  return holder != nullptr ? &holder->Get() : nullptr;
}

// The module bound in the container; `user` names who needs it when none is.
template <class T>
[[nodiscard]] T& RequireEngineModule(const IBXContainer& container, const std::string& user) {
  if (T* module = ResolveEngineModule<T>(container)) return *module;
  throw std::logic_error(user + " needs an engine module the container does not hold (" + DemangledName(typeid(T)) +
                         ")");
}

// The same, with the module's shared ownership (the outbox, the preference store).
template <class T>
[[nodiscard]] std::shared_ptr<T> RequireSharedEngineModule(const IBXContainer& container, const std::string& user) {
  if (auto* holder = container.Resolve<BXEngineModule<T>>()) return holder->Shared();
  (void)RequireEngineModule<T>(container, user);
  return nullptr;
}

// The module an injected holder carries, or null when none was bound.
template <class T>
[[nodiscard]] T* ModuleOf(const BXEngineModule<T>* holder) {
  return holder != nullptr ? &holder->Get() : nullptr;
}

}  // namespace brevix
