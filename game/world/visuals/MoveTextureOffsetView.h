#pragma once

#include <vector>

#include "framework/core/context/BXView.h"
#include "game/world/visuals/MoveTextureData.h"
#include "platform/core/ObjRef.h"
#include "platform/render/MeshRenderer.h"

namespace game {

// Scrolls textures of its renderer's shared material every frame, so every
// renderer drawing with that material scrolls along; each offset stays
// within (-1, 1).
class MoveTextureOffsetView final : public brevix::BXView {
 public:
  std::vector<MoveTextureData> moveTexturesData;

  // The renderer of this object, found once.
  [[nodiscard]] platform::MeshRenderer* Renderer();

  // The offset after `frameTime` seconds more of scrolling at `speed`.
  [[nodiscard]] static platform::Vec2 Scrolled(platform::Vec2 offset, platform::Vec2 speed, float frameTime);

 protected:
  void OnUpdate() override;

 private:
  platform::ObjRef<platform::MeshRenderer> renderer_;

  static const platform::Registered registration_;
};

}  // namespace game
