#pragma once

#include "framework/core/injection/IBXInjectable.h"
#include "framework/core/keys/BXPrefab.h"
#include "framework/pools/BXMulticast.h"
#include "framework/pools/BXPrefabSpawnSettings.h"
#include "platform/core/GameObject.h"

namespace brevix {

// Raised by every Spawn: the object (null when none was given) and whether one was.
using BXPoolSpawnCallback = BXMulticast<platform::GameObject*, bool>;
// Raised by every Despawn that took the object back.
using BXPoolDespawnCallback = BXMulticast<platform::GameObject&>;

// Object pools of templates keyed by BXPrefab. Spawn hands out an active,
// injected copy; Despawn takes it back, and the next Spawn of the key may
// hand it out again.
class IBXPoolsService : public virtual IBXService {
 public:
  [[nodiscard]] virtual BXPoolSpawnCallback OnPoolSpawn() const = 0;
  virtual void SetOnPoolSpawn(BXPoolSpawnCallback callback) = 0;
  [[nodiscard]] virtual BXPoolDespawnCallback OnPoolDespawn() const = 0;
  virtual void SetOnPoolDespawn(BXPoolDespawnCallback callback) = 0;
  [[nodiscard]] virtual bool IsInitialized() const = 0;

  // An object of the key's pool placed by the settings, or false (and null)
  // when the key has no pool. Raises OnPoolSpawn either way.
  virtual bool Spawn(const BXPrefab& key, const BXPrefabSpawnSettings& settings, platform::GameObject*& gameObject) = 0;
  // Spawn, then the object's first behaviour that is a T (null when it has
  // none, which still returns true).
  template <class T>
  bool Spawn(const BXPrefab& key, const BXPrefabSpawnSettings& settings, T*& component) {
    platform::GameObject* gameObject = nullptr;
    if (!Spawn(key, settings, gameObject)) {
      component = nullptr;
      return false;
    }
    component = gameObject->GetBehaviour<T>();
    return true;
  }
  // Gives a live object back to its key's current pool and raises
  // OnPoolDespawn. False, with nothing changed, for null, an inactive
  // object, an object the service did not make, or a key without a pool.
  virtual bool Despawn(platform::GameObject* gameObject) = 0;
  // Despawns every live object the service made.
  virtual void DespawnAll() = 0;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
