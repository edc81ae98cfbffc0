#pragma once

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Scene.h"

namespace game {

// The first active behaviour of type T in the engine's loaded scenes, in load
// order, then among the objects kept alive across scene loads; null when there
// is none.
template <class T>
[[nodiscard]] T* FindFirstInScenes(platform::Engine& engine) {
  auto findIn = [](const platform::Scene& scene) -> T* {
    for (const platform::GameObject* root : scene.RootObjects()) {
      if (T* found = root->GetBehaviourInChildren<T>()) return found;
    }
    return nullptr;
  };
  for (const platform::Scene* scene : engine.LoadedScenes()) {
    if (T* found = findIn(*scene)) return found;
  }
  return findIn(engine.PersistentScene());
}

// A class-wide cache of FindFirstInScenes: the cached instance while it still
// exists on that engine, else a fresh lookup, which is then cached.
template <class T>
[[nodiscard]] T* CachedInstanceInScenes(platform::Engine& engine, platform::ObjRef<T>& cache) {
  if (T* cached = cache.Get();
      cached != nullptr && !cached->IsDestroyed() && &cached->GetGameObject().GetEngine() == &engine) {
    return cached;
  }
  cache.Reset(FindFirstInScenes<T>(engine));
  return cache.Get();
}

}  // namespace game
