#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/ecs/System.h"
#include "platform/ecs/World.h"

namespace platform::ecs {

// An ordered list of systems over one world, with one object shared by all of
// them (whatever the owner passes, such as itself). The list owns its systems.
// Systems are added first, then the list is initialised once, run any number
// of times and destroyed; destroying it leaves the world alone.
class Systems {
 public:
  explicit Systems(World& world) : world_(&world), sharedType_(typeid(void)) {}
  template <class Shared>
  Systems(World& world, Shared* shared) : world_(&world), shared_(shared), sharedType_(typeid(Shared)) {}
  Systems(const Systems&) = delete;
  Systems& operator=(const Systems&) = delete;
  ~Systems();

  [[nodiscard]] World& GetWorld() const { return *world_; }

  // The shared object, as the type it was given with; null when there is none.
  template <class Shared>
  [[nodiscard]] Shared* GetShared() const {
    if (shared_ == nullptr) return nullptr;
    if (std::type_index(typeid(Shared)) != sharedType_) {
      throw std::logic_error("The shared object of the system list has another type");
    }
    return static_cast<Shared*>(shared_);
  }

  // Only before Init.
  Systems& Add(std::unique_ptr<ISystem> system);
  // Calls every system's Init in list order; once. With an error handler, what
  // one system's Init throws goes to the handler, that system is left out of
  // the runs and the next system is still initialised; without one it propagates.
  void Init();
  // Calls every system's Run in list order. Must follow Init; after Destroy it does nothing.
  // With an error handler, what one system throws goes to the handler and the
  // next system still runs; without one it propagates.
  void Run();
  void SetErrorHandler(std::function<void(std::exception_ptr)> handler) { errorHandler_ = std::move(handler); }
  // Calls every system's Destroy in list order, then releases the systems.
  void Destroy();

  [[nodiscard]] std::span<const std::unique_ptr<ISystem>> GetAllSystems() const { return systems_; }
  [[nodiscard]] bool IsInitialized() const { return state_ != State::kAdding; }

 private:
  enum class State { kAdding, kRunning, kDestroyed };

  World* world_;
  void* shared_ = nullptr;
  std::type_index sharedType_;
  State state_ = State::kAdding;
  std::vector<std::unique_ptr<ISystem>> systems_;
  std::vector<IRunSystem*> runSystems_;
  std::function<void(std::exception_ptr)> errorHandler_;
};

}  // namespace platform::ecs
