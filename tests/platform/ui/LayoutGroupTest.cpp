/*
 * Puts rows under a list, adds a vertical or horizontal layout group and checks where the rows end
 * up in world pixels. The group decides the positions, so rows are made at zero and only their
 * sizes matter. The tests call Layout() after building or changing the tree and before reading a
 * rectangle.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/LayoutGroup.h"

namespace platform::ui::testing {
namespace {

// A 400 x 600 list centred on a 1080 x 1920 screen: x 340..740, y 660..1260.
class LayoutGroupTest : public UiFixture {
 protected:
  void SetUp() override {
    SetScreen(1080, 1920);
    canvas_ = &MakeCanvas("Canvas");
    list_ = &MakeElement("List", canvas_->GetGameObject(), Vec2(0.0f), Vec2(400.0f, 600.0f));
  }

  // The order of calls is the order of the rows in the group.
  RectTransform& AddRow(const std::string& name, Vec2 size) {
    return MakeElement(name, list_->GetGameObject(), Vec2(0.0f), size);
  }

  Canvas* canvas_ = nullptr;
  RectTransform* list_ = nullptr;
};

TEST_F(LayoutGroupTest, VerticalGroupStacksActiveRowsFromTheTopWithoutGaps) {
  auto& group = list_->GetGameObject().AddBehaviour<VerticalLayoutGroup>();
  // Left and right 10 turn the list's 340..740 into 350..730, which is the 380 px a stretched row
  // gets. The 20 is taken off the top.
  group.SetPadding({10.0f, 10.0f, 20.0f, 0.0f});
  group.SetSpacing(5.0f);
  group.SetStretchChildren(true);
  RectTransform& first = AddRow("First", Vec2(100.0f, 50.0f));
  RectTransform& hidden = AddRow("Hidden", Vec2(100.0f, 70.0f));
  RectTransform& second = AddRow("Second", Vec2(100.0f, 30.0f));
  hidden.GetGameObject().SetActive(false);
  Layout();
  ExpectRect(first.WorldRect(), {350.0f, 1260.0f - 20.0f - 50.0f, 380.0f, 50.0f});
  // The inactive row takes neither its height nor a gap: 1260 - 20 - 50 - 5 - 30 = 1155.
  ExpectRect(second.WorldRect(), {350.0f, 1260.0f - 20.0f - 50.0f - 5.0f - 30.0f, 380.0f, 30.0f});

  hidden.GetGameObject().SetActive(true);
  Layout();
  // Switched on again, the middle row pushes this one down by its 70 px and one more spacing of 5,
  // from 1155 to 1080.
  ExpectRect(second.WorldRect(), {350.0f, 1260.0f - 20.0f - 50.0f - 5.0f - 70.0f - 5.0f - 30.0f, 380.0f, 30.0f});
}

TEST_F(LayoutGroupTest, HorizontalGroupCentresItsRowAndAlignsAcross) {
  auto& group = list_->GetGameObject().AddBehaviour<HorizontalLayoutGroup>();
  group.SetChildAlignment(RectAlignment::LowerCenter);
  group.SetSpacing(20.0f);
  RectTransform& left = AddRow("Left", Vec2(100.0f, 50.0f));
  RectTransform& right = AddRow("Right", Vec2(80.0f, 30.0f));
  Layout();
  // 200 px of row in 400: starts 100 px in.
  ExpectRect(left.WorldRect(), {440.0f, 660.0f, 100.0f, 50.0f});
  // 440 + 100 + 20 = 560. The lower alignment puts both rows on the list's bottom edge at y 660,
  // whatever their heights, and without stretching they keep their sizes.
  ExpectRect(right.WorldRect(), {560.0f, 660.0f, 80.0f, 30.0f});
}

// The group keeps its defaults here, which place the row at the top left. The list's top drops
// from 1260 to 1160 and the row goes with it.
TEST_F(LayoutGroupTest, RowsKeepTheirPlaceWhenTheListMoves) {
  list_->GetGameObject().AddBehaviour<VerticalLayoutGroup>();
  RectTransform& row = AddRow("Row", Vec2(100.0f, 50.0f));
  Layout();
  list_->SetAnchoredPosition(Vec2(0.0f, -100.0f));
  Layout();
  ExpectRect(row.WorldRect(), {340.0f, 1160.0f - 50.0f, 100.0f, 50.0f});
}

}  // namespace
}  // namespace platform::ui::testing
