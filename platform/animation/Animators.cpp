/*
 * Keeps the list of an engine's switched-on animators, advances them from a stage handler once per
 * run of the stage, and caches controllers and clips by asset key. A static registry leads from an
 * engine to its instance. Reading a controller fetches its clips through the clip cache, so
 * controllers naming the same clip share it. The list may change while it is being walked, which
 * is why removal has two forms.
 */
#include "platform/animation/Animators.h"

#include <algorithm>
#include <stdexcept>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorFiles.h"
#include "platform/assets/LoadError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform::animation {

namespace {
std::unordered_map<const Engine*, Animators*>& Registry() {
  static std::unordered_map<const Engine*, Animators*> registry;
  return registry;
}
}  // namespace

Animators::Animators(Engine& engine, std::filesystem::path assetsRoot)
    : engine_(&engine), root_(std::move(assetsRoot)) {
  // Throws before the stage handler is added. The destructor does not run for a failed
  // constructor, so the first instance's entry stays.
  if (!Registry().emplace(&engine, this).second) throw std::logic_error("This engine already has its animators");
  stage_ = engine.AddStageHandler(Stage::Animators, [this] { Update(engine_->GetTime().FrameTime()); });
}

Animators::~Animators() {
  // The handler captures this, so it is dropped before the rest is taken down.
  stage_.Reset();
  Registry().erase(engine_);
}

Animators* Animators::Find(const Engine& engine) {
  const auto found = Registry().find(&engine);
  return found == Registry().end() ? nullptr : found->second;
}

std::shared_ptr<const AnimatorController> Animators::LoadController(const AnimatorControllerRef& ref) {
  const auto found = controllers_.find(ref.Key());
  if (found != controllers_.end()) return found->second;
  std::shared_ptr<const AnimatorController> controller;
  try {
    controller = ReadAnimatorController(root_, ref.Key(), [this](const std::string& key) { return LoadClip(key); });
  } catch (const LoadError& error) {
    Log::Error(error.what());
  }
  // A failed read is stored as null, so later calls return null without reading or logging again.
  controllers_.emplace(ref.Key(), controller);
  return controller;
}

std::shared_ptr<const AnimationClip> Animators::LoadClip(const std::string& key) {
  const auto found = clips_.find(key);
  if (found != clips_.end()) return found->second;
  // When this throws, nothing is cached, and the next request reads the file again.
  auto clip = ReadAnimationClip(root_, key);
  clips_.emplace(key, clip);
  return clip;
}

void Animators::Update(double deltaTime) {
  updating_ = true;
  // Animators switched on by an event during this update start with the next one.
  const std::size_t count = animators_.size();
  // Goes by index because an Add during Advance can reallocate the vector and invalidate
  // iterators.
  for (std::size_t index = 0; index < count; ++index) {
    Animator* animator = animators_[index];
    if (animator == nullptr) continue;
    try {
      animator->Advance(deltaTime);
    } catch (...) {
      // One animator's failure is reported and the remaining ones still advance.
      engine_->ReportError(std::current_exception(), animator);
    }
  }
  updating_ = false;
  std::erase(animators_, nullptr);
}

std::size_t Animators::AnimatorCount() const {
  return static_cast<std::size_t>(
      std::count_if(animators_.begin(), animators_.end(), [](auto* a) { return a != nullptr; }));
}

void Animators::Add(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.push_back(&animator);
}

void Animators::Remove(Animator& animator) {
  const auto found = std::find(animators_.begin(), animators_.end(), &animator);
  if (found == animators_.end()) return;
  // Erasing during the walk would shift the rest: with A, B, C and A leaving at index 0, B would
  // move to 0 and be skipped.
  if (updating_) {
    *found = nullptr;
  } else {
    animators_.erase(found);
  }
}

}  // namespace platform::animation
