#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "platform/core/Signal.h"

namespace platform {

// The modules made on one engine (its asset store, tween engine, remote
// configuration, ...), found by their type through the engine. Code that
// holds an engine object reaches the modules of that object's own engine this
// way, instead of asking for the module that lives now, so a second engine,
// or a test that made only some modules, never hands it the wrong one.
//
// Whoever owns a module plugs it in for as long as the returned subscription
// lives. The directory shares a module's ownership only when it is handed a
// shared pointer; a subscription that outlives the engine does nothing.
class EngineModules {
 public:
  EngineModules() = default;
  EngineModules(const EngineModules&) = delete;
  EngineModules& operator=(const EngineModules&) = delete;

  // Throws std::logic_error when a module of type T is plugged in already.
  template <class T>
  [[nodiscard]] Subscription Plug(T& module) {
    return Plug(std::shared_ptr<T>(std::shared_ptr<T>(), &module));
  }
  template <class T>
  [[nodiscard]] Subscription Plug(std::shared_ptr<T> module) {
    if (module == nullptr) throw std::invalid_argument("An engine module to plug in is needed");
    const std::type_index type(typeid(T));
    if (!state_->modules.try_emplace(type, module).second) {
      throw std::logic_error(std::string("The engine has a module of this type plugged in already: ") +
                             typeid(T).name());
    }
    std::weak_ptr<State> weak = state_;
    const void* plugged = module.get();
    return Subscription([weak, type, plugged] {
      if (auto state = weak.lock()) {
        auto found = state->modules.find(type);
        if (found != state->modules.end() && found->second.get() == plugged) state->modules.erase(found);
      }
    });
  }

  // The module of type T plugged in, or null.
  template <class T>
  [[nodiscard]] T* Find() const {
    auto found = state_->modules.find(std::type_index(typeid(T)));
    return found == state_->modules.end() ? nullptr : static_cast<T*>(found->second.get());
  }
  // The same, sharing its ownership when it was plugged in with it (else an
  // owning-nothing pointer to it).
  template <class T>
  [[nodiscard]] std::shared_ptr<T> FindShared() const {
    auto found = state_->modules.find(std::type_index(typeid(T)));
    return found == state_->modules.end() ? nullptr : std::static_pointer_cast<T>(found->second);
  }

 private:
  struct State {
    std::unordered_map<std::type_index, std::shared_ptr<void>> modules;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace platform
