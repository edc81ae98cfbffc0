/*
 * Drives a label from its countdown to its fade. Tick reads the frame time, and Update lowers the
 * timer, refreshes text, icon and position, and calls FadeOut once the time has run out. FadeOut
 * starts the closing tweens, sets the removal delay and adds IsLoaded, which the filter excludes,
 * so a fading label is no longer updated. PickCraftResourceSystem refills the timer when it adds
 * to a live label.
 */
#include "game/world/resources/ResourceLabelSystem.h"

#include <string>

#include "framework/core/injection/BXEngineModule.h"
#include "game/world/components/Spawned.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace game {

namespace {

// "+{0}"
std::string CountText(int count) { return "+" + std::to_string(count); }

}  // namespace

const platform::Registered ResourceLabelSystem::registration_ =
    platform::Reflect<ResourceLabelSystem>("ResourceLabelSystem").Base<brevix::BXECSSystem>().Register();

void ResourceLabelSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  engine_ = &brevix::RequireEngineModule<platform::Engine>(container, "ResourceLabelSystem");
  tweens_ = brevix::ResolveEngineModule<platform::Tweens>(container);
  platform::ecs::World& world = systems.GetWorld();
  craftResources_ = container.Resolve<CraftResourcesService>();
  labels_ = &world.Filter<ResourceLabel, Spawned>().Exc<IsLoaded>().End();
  labelPool_ = &world.GetPool<ResourceLabel>();
  transformPool_ = &world.GetPool<brevix::TransformRef>();
  destroyPool_ = &world.GetPool<Destroy>();
  loadedPool_ = &world.GetPool<IsLoaded>();
}

void ResourceLabelSystem::Tick(platform::ecs::Systems& /*systems*/) {
  const float frameTime = engine_->GetTime().DeltaTime();
  for (const platform::ecs::Entity entity : *labels_) Update(entity, labelPool_->Get(entity), frameTime);
}

void ResourceLabelSystem::Update(platform::ecs::Entity entity, ResourceLabel& label, float frameTime) {
  label.timer -= frameTime;
  platform::Tweens* tweens = tweens_;
  const brevix::TransformRef* transformRef = transformPool_->Find(entity);
  platform::Transform* transform = transformRef != nullptr ? transformRef->instance.Get() : nullptr;
  platform::ui::CanvasGroup* group = label.canvasGroup.Get();
  if (tweens != nullptr) {
    // Tweens still running on the group or the transform, such as a fade from an earlier use of
    // the label, are stopped first, or they would work against the alpha and position set below.
    if (group != nullptr) tweens->Kill(*group, false);
    if (transform != nullptr) tweens->Kill(*transform, false);
  }
  if (group != nullptr) group->SetAlpha(1.0f);
  if (platform::ui::Text* text = label.resourceText.Get()) {
    std::string shown = CountText(label.resourceCount);
    // This runs every frame while the count seldom changes, so the text is written only when it
    // differs.
    if (text->GetText() != shown) text->SetText(std::move(shown));
  }
  if (platform::ui::Image* icon = label.resourceIconImage.Get(); icon != nullptr && craftResources_ != nullptr) {
    const Sprite& sprite = IconOf(label.resourceTag);
    if (icon->Sprite() != sprite) icon->SetSprite(sprite);
  }
  // A label whose character is gone stays where it was until it fades.
  if (const platform::GameObject* target = label.targetTransform.Get(); target != nullptr && transform != nullptr) {
    transform->SetPosition(target->GetTransform().Position() + label.yOffset * platform::kUp);
  }
  // Tested after the refresh, so a label that starts to fade does so with its latest count and
  // position.
  if (label.timer <= 0.0f) FadeOut(entity, label, transform);
}

const Sprite& ResourceLabelSystem::IconOf(const brevix::BXTag& tag) {
  for (const auto& [known, sprite] : icons_) {
    if (known == tag) return sprite;
  }
  // Adding an entry may move the vector's storage, so the returned reference holds only until the
  // next new kind is added; Update uses it at once.
  return icons_.emplace_back(tag, craftResources_->GetIcon(tag)).second;
}

void ResourceLabelSystem::FadeOut(platform::ecs::Entity entity, const ResourceLabel& label,
                                  platform::Transform* transform) {
  // The removal delay covers the whole closing: the fade waits 0.3 and then runs for 0.2, ending
  // at 0.5 together with the rise. Change these constants together, or the label goes before it is
  // fully faded.
  destroyPool_->GetOrAdd(entity).DelayTimer = kFadeOutTime;
  if (platform::Tweens* tweens = tweens_) {
    if (transform != nullptr) tweens->MoveY(*transform, transform->Position().y + kRise, kFadeOutTime);
    if (platform::ui::CanvasGroup* group = label.canvasGroup.Get()) {
      tweens->To(*group, &platform::ui::CanvasGroup::Alpha, &platform::ui::CanvasGroup::SetAlpha, 0.0f, kFadeDuration)
          .SetDelay(kFadeDelay);
    }
  }
  loadedPool_->GetOrAdd(entity);
}

}  // namespace game
