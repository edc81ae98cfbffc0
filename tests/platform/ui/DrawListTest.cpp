/*
 * Checks the draw list that CollectCanvasDrawList builds from the live UI: one entry for each
 * canvas that sorts on its own, holding the visible images and texts below it in drawing order.
 * Tests set up canvases and graphics, collect the list once the scene is ready, and compare names,
 * rects, colours and copied fields. Collecting again after a change gives a new list. Overlay
 * canvases run at half scale, so reference pixels and screen pixels cannot be mistaken for each
 * other.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/CanvasDrawList.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform::ui::testing {
namespace {

class DrawListTest : public UiFixture {
 protected:
  void SetUp() override { SetScreen(540, 960); }

  // A root canvas scaled from the reference resolution: 0.5 on this screen.
  Canvas& MakeScaledCanvas(const std::string& name, int sortOrder) {
    // No scale setting is touched, so the factor comes from the screen: 540 / 1080 and 960 / 1920
    // are both 0.5.
    GameObject& object = engine_.CreateGameObject(name);
    object.AddBehaviour<RectTransform>();
    Canvas& canvas = object.AddBehaviour<Canvas>();
    canvas.SetSortOrder(sortOrder);
    return canvas;
  }

  Image& MakeImage(const std::string& name, GameObject& parent, Vec2 position, Vec2 size) {
    return MakeElement(name, parent, position, size).GetGameObject().AddBehaviour<Image>();
  }

  // Reads names through the graphic pointers in the list, so the graphics must still exist when it
  // is called.
  static std::vector<std::string> Names(const DrawCanvas& canvas) {
    std::vector<std::string> names;
    for (const DrawElement& element : canvas.elements) names.push_back(element.graphic->GetGameObject().Name());
    return names;
  }
};

TEST_F(DrawListTest, CanvasesComeInDrawOrderAndElementsInHierarchyOrder) {
  // Created before the HUD but with a higher sort order, so creation order cannot produce the
  // expected result.
  Canvas& popup = MakeScaledCanvas("Popup", 10);
  Canvas& hud = MakeScaledCanvas("Hud", 0);
  Image& panel = MakeImage("Panel", hud.GetGameObject(), Vec2(0.0f), Vec2(400.0f));
  MakeImage("Icon", panel.GetGameObject(), Vec2(0.0f), Vec2(100.0f));
  MakeImage("Badge", hud.GetGameObject(), Vec2(0.0f), Vec2(50.0f));
  MakeImage("Dialog", popup.GetGameObject(), Vec2(0.0f), Vec2(600.0f));

  const auto list = CollectCanvasDrawList(engine_);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].canvas, &hud);
  EXPECT_EQ(list[1].canvas, &popup);
  // A parent is drawn before its children, and a child before its parent's next sibling: Icon
  // comes between Panel and Badge, so Badge covers both.
  EXPECT_EQ(Names(list[0]), (std::vector<std::string>{"Panel", "Icon", "Badge"}));
  EXPECT_EQ(Names(list[1]), (std::vector<std::string>{"Dialog"}));
  EXPECT_FLOAT_EQ(list[0].scaleFactor, 0.5f);
}

TEST_F(DrawListTest, ElementsCarryScreenPixelsAndTheCanvasScale) {
  Canvas& hud = MakeScaledCanvas("Hud", 0);
  Image& image = MakeImage("Bar", hud.GetGameObject(), Vec2(100.0f, 200.0f), Vec2(300.0f, 60.0f));
  const auto list = CollectCanvasDrawList(engine_);
  const DrawElement& element = list.at(0).elements.at(0);
  EXPECT_EQ(element.graphic, &image);
  // 300 x 60 reference pixels at scale 0.5, centred 50 px right and 100 px up of (270, 480).
  ExpectRect(element.rect, {320.0f - 75.0f, 580.0f - 15.0f, 150.0f, 30.0f});
  // Corner 0 is the lower left, 320 - 75 = 245 across; corner 2 is the upper right, 580 + 15 = 595
  // up.
  EXPECT_NEAR(element.corners[0].x, 245.0f, 1e-3f);
  EXPECT_NEAR(element.corners[2].y, 595.0f, 1e-3f);
  // Carried along with the rect, which is already in screen pixels, so applying the scale to the
  // rect once more would halve it again.
  EXPECT_NEAR(element.scale.x, 0.5f, 1e-6f);
  EXPECT_NEAR(element.scale.y, 0.5f, 1e-6f);
}

TEST_F(DrawListTest, ImageAndTextFieldsAreCopied) {
  Canvas& hud = MakeScaledCanvas("Hud", 0);
  Image& bar = MakeImage("Bar", hud.GetGameObject(), Vec2(0.0f), Vec2(100.0f));
  bar.SetSprite("sprites/bar.png");
  bar.SetUvRect({0.5f, 0.0f, 0.5f, 1.0f});
  bar.SetType(ImageType::Filled);
  bar.SetFillMethod(FillMethod::Radial360);
  bar.SetFillOrigin(2);
  bar.SetFillClockwise(false);
  bar.SetFillAmount(0.3f);
  bar.SetColor({1.0f, 0.0f, 0.0f, 1.0f});
  Text& label =
      MakeElement("Label", hud.GetGameObject(), Vec2(0.0f), Vec2(200.0f, 50.0f)).GetGameObject().AddBehaviour<Text>();
  label.SetText("3/10");
  label.SetFontSize(48.0f);
  label.SetAlignment(RectAlignment::LowerRight);
  label.SetWrapLines(false);
  label.SetColor({0.5f, 0.5f, 0.5f, 1.0f});

  // The fields are read back from the list rather than from the components. No group lies above
  // these graphics, so the colours must arrive unchanged.
  const auto list = CollectCanvasDrawList(engine_);
  ASSERT_EQ(list.at(0).elements.size(), 2u);
  const DrawElement& image = list[0].elements[0];
  // The kind tells which fields matter: sprite, UV and fill settings for an image; string, font
  // size, alignment and wrapping for a text.
  EXPECT_EQ(image.kind, DrawKind::Image);
  EXPECT_EQ(image.sprite, "sprites/bar.png");
  EXPECT_EQ(image.uvRect, Vec4(0.5f, 0.0f, 0.5f, 1.0f));
  EXPECT_EQ(image.imageType, ImageType::Filled);
  EXPECT_EQ(image.fillMethod, FillMethod::Radial360);
  EXPECT_EQ(image.fillOrigin, 2);
  EXPECT_FALSE(image.fillClockwise);
  EXPECT_FLOAT_EQ(image.fillAmount, 0.3f);
  EXPECT_EQ(image.color, Vec4(1.0f, 0.0f, 0.0f, 1.0f));
  const DrawElement& text = list[0].elements[1];
  EXPECT_EQ(text.kind, DrawKind::Text);
  EXPECT_EQ(text.text, "3/10");
  EXPECT_FLOAT_EQ(text.fontSize, 48.0f);
  EXPECT_EQ(text.alignment, RectAlignment::LowerRight);
  EXPECT_FALSE(text.wrapLines);
  EXPECT_EQ(text.color, Vec4(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST_F(DrawListTest, CanvasGroupAlphaIsAppliedAndInvisibleElementsAreLeftOut) {
  Canvas& hud = MakeScaledCanvas("Hud", 0);
  auto& group = hud.GetGameObject().AddBehaviour<CanvasGroup>();
  group.SetAlpha(0.5f);
  Image& shown = MakeImage("Shown", hud.GetGameObject(), Vec2(0.0f), Vec2(10.0f));
  shown.SetAlpha(0.5f);
  // Three ways of not being drawn follow: zero alpha, a disabled image, and an inactive object.
  MakeImage("Clear", hud.GetGameObject(), Vec2(0.0f), Vec2(10.0f)).SetAlpha(0.0f);
  MakeImage("Off", hud.GetGameObject(), Vec2(0.0f), Vec2(10.0f)).SetEnabled(false);
  MakeImage("Hidden", hud.GetGameObject(), Vec2(0.0f), Vec2(10.0f)).GetGameObject().SetActive(false);

  auto list = CollectCanvasDrawList(engine_);
  EXPECT_EQ(Names(list.at(0)), (std::vector<std::string>{"Shown"}));
  // The group's 0.5 times the image's 0.5; the colour in the list already includes the group, so a
  // renderer must not apply it again.
  EXPECT_FLOAT_EQ(list[0].elements[0].color.a, 0.25f);

  group.SetAlpha(0.0f);
  list = CollectCanvasDrawList(engine_);
  // Hiding the whole group empties the canvas's elements but keeps its entry, which at(0) relies
  // on.
  EXPECT_TRUE(list.at(0).elements.empty());
}

TEST_F(DrawListTest, NestedCanvasThatSortsOnItsOwnIsDrawnApart) {
  Canvas& hud = MakeScaledCanvas("Hud", 0);
  MakeImage("HudImage", hud.GetGameObject(), Vec2(0.0f), Vec2(10.0f));
  GameObject& popupObject = MakeElement("Popup", hud.GetGameObject()).GetGameObject();
  Canvas& popup = popupObject.AddBehaviour<Canvas>();
  // Overriding is what splits this canvas off. The other nested canvas below does not override, so
  // its image stays in the HUD's entry.
  popup.SetOverrideSorting(true);
  popup.SetSortOrder(3);
  MakeImage("PopupImage", popupObject, Vec2(0.0f), Vec2(10.0f));
  GameObject& inlineObject = MakeElement("Inline", hud.GetGameObject()).GetGameObject();
  inlineObject.AddBehaviour<Canvas>();
  MakeImage("InlineImage", inlineObject, Vec2(0.0f), Vec2(10.0f));

  const auto list = CollectCanvasDrawList(engine_);
  ASSERT_EQ(list.size(), 2u);
  // The popup's subtree stands between these two in the hierarchy; it is left out here and
  // collection goes on with what follows it.
  EXPECT_EQ(Names(list[0]), (std::vector<std::string>{"HudImage", "InlineImage"}));
  EXPECT_EQ(list[1].canvas, &popup);
  EXPECT_EQ(list[1].sortOrder, 3);
  EXPECT_EQ(Names(list[1]), (std::vector<std::string>{"PopupImage"}));
}

TEST_F(DrawListTest, WorldSpaceCanvasIsListedFirstWithWorldCorners) {
  // Its sort order is very low, yet the world space canvas still has to come before it.
  MakeScaledCanvas("Hud", -10);
  GameObject& labelObject = engine_.CreateGameObject("Label");
  RectTransform& rect = labelObject.AddBehaviour<RectTransform>();
  Canvas& world = labelObject.AddBehaviour<Canvas>();
  world.SetRenderMode(RenderMode::WorldSpace);
  rect.SetSizeDelta(Vec2(2.0f, 1.0f));
  // At scale 1 the size delta of 2 x 1 is read directly as world units.
  labelObject.GetTransform().SetLocalScale(Vec3(1.0f));
  labelObject.GetTransform().SetPosition(Vec3(5.0f, 1.0f, 3.0f));
  labelObject.AddBehaviour<Text>().SetText("+3");

  const auto list = CollectCanvasDrawList(engine_);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].canvas, &world);
  EXPECT_EQ(list[0].renderMode, RenderMode::WorldSpace);
  // The screen is half the reference size, but it does not scale a canvas in world space.
  EXPECT_FLOAT_EQ(list[0].scaleFactor, 1.0f);
  const DrawElement& label = list[0].elements.at(0);
  // The rect is centred on (5, 1, 3) and measures 2 x 1, so its lower left corner is (4, 0.5, 3)
  // and its right edge is at x = 6. The text sits on the canvas's own object, which therefore
  // counts as one of its elements.
  EXPECT_NEAR(label.corners[0].x, 4.0f, 1e-5f);
  EXPECT_NEAR(label.corners[0].y, 0.5f, 1e-5f);
  EXPECT_NEAR(label.corners[0].z, 3.0f, 1e-5f);
  EXPECT_NEAR(label.corners[2].x, 6.0f, 1e-5f);
}

}  // namespace
}  // namespace platform::ui::testing
