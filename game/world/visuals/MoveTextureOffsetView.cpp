/*
 * Advances the texture offsets listed in moveTexturesData by one frame's scroll on each update.
 * The material itself holds the offsets, so there is no separate position to keep in step.
 */
#include "game/world/visuals/MoveTextureOffsetView.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace game {

const platform::Registered MoveTextureOffsetView::registration_ =
    platform::Reflect<MoveTextureOffsetView>("MoveTextureOffsetView")
        .Base<brevix::BXView>()
        .Field("moveTexturesData", &MoveTextureOffsetView::moveTexturesData)
        .Register();

platform::MeshRenderer* MoveTextureOffsetView::Renderer() {
  // An empty reference is searched for again on the next call.
  if (!renderer_) renderer_.Reset(GetGameObject().GetBehaviour<platform::MeshRenderer>());
  return renderer_.Get();
}

platform::Vec2 MoveTextureOffsetView::Scrolled(platform::Vec2 offset, platform::Vec2 speed, float frameTime) {
  const platform::Vec2 moved = offset + speed * frameTime;
  // fmod keeps the sign: 0.9 moved by 0.2 gives 0.1, and -0.9 moved by -0.2 gives -0.1. Without
  // the wrap the offset would grow and lose precision.
  return {std::fmod(moved.x, 1.0f), std::fmod(moved.y, 1.0f)};
}

void MoveTextureOffsetView::OnUpdate() {
  platform::MeshRenderer* renderer = Renderer();
  if (renderer == nullptr || moveTexturesData.empty()) return;
  const std::shared_ptr<platform::Material>& material = renderer->SharedMaterial();
  if (!material) return;
  const float frameTime = GetGameObject().GetEngine().GetTime().DeltaTime();
  for (MoveTextureData& data : moveTexturesData) {
    const int property = data.TexturePropertyID();
    material->SetTextureOffset(property, Scrolled(material->TextureOffset(property), data.MoveSpeed(), frameTime));
  }
}

}  // namespace game
