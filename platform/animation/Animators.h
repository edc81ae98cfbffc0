#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorControllerRef.h"
#include "platform/core/Signal.h"

namespace platform {
class Engine;
}

namespace platform::animation {

class Animator;

// The animators of one engine: updates every active and enabled Animator at
// Stage::Animators by the frame time, in the order they were switched on, and
// reads controller and clip files from the assets folder once each.
//
// One per engine: create it after the Engine and destroy it before.
class Animators {
 public:
  Animators(Engine& engine, std::filesystem::path assetsRoot);
  ~Animators();
  Animators(const Animators&) = delete;
  Animators& operator=(const Animators&) = delete;

  [[nodiscard]] static Animators* Find(const Engine& engine);

  // The controller of the file, read once; none for a bad file, whose error
  // (naming the file and the place in it) is logged the first time it is asked for.
  [[nodiscard]] std::shared_ptr<const AnimatorController> LoadController(const AnimatorControllerRef& ref);
  // Throws LoadError for a bad file.
  [[nodiscard]] std::shared_ptr<const AnimationClip> LoadClip(const std::string& key);

  // What Stage::Animators runs.
  void Update(double deltaTime);
  [[nodiscard]] std::size_t AnimatorCount() const;

  void Add(Animator& animator);
  void Remove(Animator& animator);

 private:
  Engine* engine_;
  std::filesystem::path root_;
  std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
  std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> clips_;
  std::vector<Animator*> animators_;  // null where one left during an update
  bool updating_ = false;
  Subscription stage_;
};

}  // namespace platform::animation
