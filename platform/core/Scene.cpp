/*
 * Names a scene after its file and keeps non-owning pointers to its roots in insertion order, so
 * FindRoot returns the earliest match.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/GameObject.h"

namespace platform {

// name_ reads path_, which must stay declared first.
Scene::Scene(std::string path) : path_(std::move(path)), name_(std::filesystem::path(path_).stem().string()) {}

GameObject* Scene::FindRoot(std::string_view name) const {
  auto found = std::find_if(roots_.begin(), roots_.end(), [&](const GameObject* o) { return o->Name() == name; });
  return found == roots_.end() ? nullptr : *found;
}

void Scene::AddRoot(GameObject& object) { roots_.push_back(&object); }

void Scene::RemoveRoot(GameObject& object) { std::erase(roots_, &object); }

}  // namespace platform
