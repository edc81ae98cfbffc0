#include <gtest/gtest.h>

#include <string>

#include "tests/render/LevelWindowFixture.h"
#include "framework/entities/BXEntity.h"
#include "game/world/components/DeactivateInvisible.h"
#include "game/world/components/VisibilityBounds.h"
#include "platform/render/MeshRenderer.h"

namespace game::testing {
namespace {

// The markers' magenta, which nothing else in the level shows.
bool IsMarker(glm::u8vec4 pixel) { return pixel.r > 150 && pixel.b > 150 && pixel.g < 90; }

// Marker pixels in the left and the right half of the picture.
std::pair<int, int> CountByHalf(const platform::Image& image) {
  int left = 0;
  int right = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (!IsMarker(image.At(x, y))) continue;
      (x < image.width / 2 ? left : right) += 1;
    }
  }
  return {left, right};
}

// Two magenta blocks on the ground in front of the player, both well inside
// the camera's picture. Each carries a culling box; what is drawn follows
// where the box is, not where the block is.
class CullingWindowTest : public LevelWindowFixture {
 protected:
  platform::GameObject& MakeMarker(const std::string& name, platform::Vec3 position, platform::Vec3 boxOffset) {
    platform::Engine& engine = game_->GetEngine();
    platform::GameObject& marker = engine.CreateGameObject(name, engine.ActiveScene());
    marker.GetTransform().SetPosition(position);
    marker.GetTransform().SetLocalScale(platform::Vec3{1.5f});
    auto& renderer = marker.AddBehaviour<platform::MeshRenderer>();
    platform::MaterialDescription magenta;
    magenta.color = platform::Vec4{1.0f, 0.0f, 1.0f, 1.0f};
    renderer.SetDescription(magenta);
    marker.AddBehaviour<brevix::BXEntity>();
    VisibilityBounds bounds;
    bounds.offset = boxOffset;
    bounds.size = platform::Vec3{1.0f};
    marker.AddBehaviour<VisibilityBoundsWrapper>().SetTargetValue(bounds);
    DeactivateInvisible deactivate;
    deactivate.renderers = {&renderer};
    marker.AddBehaviour<DeactivateInvisibleWrapper>().SetValue(deactivate);
    return marker;
  }
};

TEST_F(CullingWindowTest, AnObjectWhoseBoxIsOutOfViewIsNotDrawnAndOneInViewIs) {
  LoadLevel();
  MakeMarker("Seen", {-3.0f, 0.75f, -3.0f}, platform::Vec3{0.0f});
  platform::GameObject& hidden = MakeMarker("Culled", {3.0f, 0.75f, -3.0f}, {0.0f, 0.0f, -400.0f});
  const auto [seenLeft, culledRight] = CountByHalf(Capture(30, "CullingOneOutOfView"));
  EXPECT_GT(seenLeft, 300) << "the block whose box is in view is drawn";
  EXPECT_EQ(culledRight, 0) << "the block whose box is out of view is not";

  // Brought into view, its box turns its renderer back on.
  auto* wrapper = hidden.GetBehaviour<VisibilityBoundsWrapper>();
  ASSERT_NE(wrapper, nullptr);
  auto* entity = hidden.GetBehaviour<brevix::BXEntity>();
  ASSERT_NE(entity, nullptr);
  entity->World()->GetPool<VisibilityBounds>().Get(entity->PackedEntity().id).offset = platform::Vec3{0.0f};
  const auto [left, right] = CountByHalf(Capture(3, "CullingBothInView"));
  EXPECT_GT(left, 300);
  EXPECT_GT(right, 300) << "both blocks are drawn once both boxes are in view";
}

}  // namespace
}  // namespace game::testing
