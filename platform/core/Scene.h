#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class GameObject;

// A set of root objects loaded together. Scenes are made and unloaded through
// the Engine; unloading destroys every object of the scene.
class Scene final : public Object {
 public:
  explicit Scene(std::string path);

  [[nodiscard]] const std::string& Path() const { return path_; }
  // The file name of the path without folders and extension.
  [[nodiscard]] const std::string& Name() const { return name_; }
  [[nodiscard]] bool IsLoaded() const { return loaded_; }
  [[nodiscard]] std::span<GameObject* const> RootObjects() const { return roots_; }
  [[nodiscard]] GameObject* FindRoot(std::string_view name) const;

 private:
  friend class Engine;
  friend class GameObject;

  void AddRoot(GameObject& object);
  void RemoveRoot(GameObject& object);

  std::string path_;
  std::string name_;
  bool loaded_ = true;
  std::vector<GameObject*> roots_;
};

}  // namespace platform
