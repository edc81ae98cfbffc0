/*
 * Builds a small hierarchy with two nested groups and reads back what CanvasGroup::Resolve works
 * out for the image at the bottom. Settings go in on outer_ and inner_, and the combined alpha and
 * flags come out for leaf_, with no layout or engine step in between. Alphas multiply and the two
 * flags combine by logical and, while a group that ignores its parents cuts off what lies above it
 * and a disabled group is skipped.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace platform::ui::testing {
namespace {

// Canvas > Outer (group) > Inner (group) > Leaf (image).
class CanvasGroupTest : public UiFixture {
 protected:
  void SetUp() override {
    Canvas& canvas = MakeCanvas("Canvas");
    GameObject& outer = MakeElement("Outer", canvas.GetGameObject()).GetGameObject();
    GameObject& inner = MakeElement("Inner", outer).GetGameObject();
    leaf_ = &MakeElement("Leaf", inner).GetGameObject();
    outer_ = &outer.AddBehaviour<CanvasGroup>();
    inner_ = &inner.AddBehaviour<CanvasGroup>();
    image_ = &leaf_->AddBehaviour<Image>();
  }

  GameObject* leaf_ = nullptr;
  CanvasGroup* outer_ = nullptr;
  CanvasGroup* inner_ = nullptr;
  Image* image_ = nullptr;
};

TEST_F(CanvasGroupTest, NestedAlphasMultiply) {
  outer_->SetAlpha(0.5f);
  inner_->SetAlpha(0.4f);
  // 0.5 from the outer group times 0.4 from the inner one.
  EXPECT_FLOAT_EQ(CanvasGroup::Resolve(*leaf_).alpha, 0.2f);
  image_->SetColor({1.0f, 0.5f, 0.25f, 0.5f});
  const Vec4 drawn = image_->DrawColor();
  EXPECT_FLOAT_EQ(drawn.r, 1.0f);
  EXPECT_FLOAT_EQ(drawn.g, 0.5f);
  // The image's own alpha of 0.5 times the 0.2 of the groups. Red and green stay as set, so a
  // group fades an image without darkening it.
  EXPECT_FLOAT_EQ(drawn.a, 0.1f);
}

// The first five flags are written to the two groups; the last two are what the leaf must resolve
// to.
struct FlagCase {
  const char* name;
  bool outerInteractable, outerBlocks, innerInteractable, innerBlocks, innerIgnoresParents;
  bool interactable, blocks;
};

class CanvasGroupFlagTest : public CanvasGroupTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(CanvasGroupFlagTest, FalseAnywhereAboveWinsUpToAGroupThatIgnoresItsParents) {
  const FlagCase& c = GetParam();
  outer_->SetInteractable(c.outerInteractable);
  outer_->SetBlocksRaycasts(c.outerBlocks);
  inner_->SetInteractable(c.innerInteractable);
  inner_->SetBlocksRaycasts(c.innerBlocks);
  inner_->SetIgnoreParentGroups(c.innerIgnoresParents);
  const CanvasGroupState state = CanvasGroup::Resolve(*leaf_);
  EXPECT_EQ(state.interactable, c.interactable);
  EXPECT_EQ(state.blocksRaycasts, c.blocks);
}

// Mixed turns off a different flag in each group and expects both off at the leaf, so the flags
// have to be combined separately.
INSTANTIATE_TEST_SUITE_P(Flags, CanvasGroupFlagTest,
                         ::testing::Values(FlagCase{"AllOn", true, true, true, true, false, true, true},
                                           FlagCase{"OuterOff", false, false, true, true, false, false, false},
                                           FlagCase{"InnerOff", true, true, false, false, false, false, false},
                                           FlagCase{"Mixed", false, true, true, false, false, false, false},
                                           FlagCase{"IgnoringParents", false, false, true, true, true, true, true}),
                         [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

TEST_F(CanvasGroupTest, IgnoringParentsAlsoStopsTheirAlpha) {
  outer_->SetAlpha(0.5f);
  inner_->SetAlpha(0.8f);
  inner_->SetIgnoreParentGroups(true);
  // The inner 0.8 stands alone; with the outer group counted it would be 0.4.
  EXPECT_FLOAT_EQ(CanvasGroup::Resolve(*leaf_).alpha, 0.8f);
}

TEST_F(CanvasGroupTest, DisabledGroupCountsForNothing) {
  outer_->SetAlpha(0.0f);
  outer_->SetBlocksRaycasts(false);
  // Without this the leaf would resolve to alpha 0 and let raycasts through.
  outer_->SetEnabled(false);
  const CanvasGroupState state = CanvasGroup::Resolve(*leaf_);
  EXPECT_FLOAT_EQ(state.alpha, 1.0f);
  EXPECT_TRUE(state.blocksRaycasts);
}

TEST_F(CanvasGroupTest, AlphaIsClampedToTheUnitRange) {
  // An overshooting ease may write past the ends.
  outer_->SetAlpha(1.3f);
  EXPECT_FLOAT_EQ(outer_->Alpha(), 1.0f);
  outer_->SetAlpha(-0.2f);
  EXPECT_FLOAT_EQ(outer_->Alpha(), 0.0f);
}

}  // namespace
}  // namespace platform::ui::testing
