#pragma once

namespace platform::ecs {

class Systems;

// A member of a system list. A system takes part in the steps whose
// interfaces it implements; the interfaces share this one base, so a system
// implementing several of them is still one object of the list.
class ISystem {
 public:
  virtual ~ISystem() = default;
};

// Called once, in list order, when the list is initialised.
class IInitSystem : public virtual ISystem {
 public:
  virtual void Init(Systems& systems) = 0;
};

// Called in list order on every run of the list.
class IRunSystem : public virtual ISystem {
 public:
  virtual void Run(Systems& systems) = 0;
};

// Called once, in list order, when the list is destroyed.
class IDestroySystem : public virtual ISystem {
 public:
  virtual void Destroy(Systems& systems) = 0;
};

}  // namespace platform::ecs
