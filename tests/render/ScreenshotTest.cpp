#include <gtest/gtest.h>

#include <string>

#include "WindowFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace platform::testing {
namespace {

constexpr glm::u8vec4 kBackground{128, 128, 128, 255};

// A camera at the origin looking along +z, lit from behind it so that faces
// turned to the camera show their colour times 1.2 (ambient 0.2 plus full sun).
class ScreenshotTest : public WindowFixture {
 protected:
  void BuildScene() {
    engine_.BeginCreationBatch();
    GameObject& cameraObject = engine_.CreateGameObject("Camera");
    camera_ = &cameraObject.AddBehaviour<Camera>();
    camera_->SetMainCamera(true);
    camera_->SetFieldOfView(60.0f);
    camera_->SetBackgroundColor(Vec4(128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f));

    auto& sun = engine_.CreateGameObject("Sun").AddBehaviour<DirectionalLight>();
    sun.SetColor(Vec3(1.0f));
    sun.SetIntensity(1.0f);
    sun.SetAmbientColor(Vec3(0.2f));

    box_ = &AddShape("Box", MeshShape::Box, {-1.5f, 0.0f, 10.0f}, Vec3(2.0f), {0.7f, 0.05f, 0.05f, 1.0f});
    sphere_ = &AddShape("Sphere", MeshShape::Sphere, {1.5f, 2.0f, 12.0f}, Vec3(2.0f), {0.05f, 0.7f, 0.05f, 1.0f});
    cylinder_ = &AddShape("Cylinder", MeshShape::Cylinder, {0.0f, -3.0f, 10.0f}, {1.5f, 1.0f, 1.5f},
                          {0.05f, 0.05f, 0.7f, 1.0f});

    // Reference pixels are two screen pixels: the canvas scales by 0.5.
    GameObject& canvas = MakeOverlayCanvas();
    const std::string magenta = MakeSprite("magenta", {255, 0, 255, 255});
    // Over the box, to show the canvas is drawn on top of the scene.
    coverRect_ = &MakeElement("Cover", canvas, {290.0f, 960.0f}, {100.0f, 100.0f});
    coverRect_->GetGameObject().AddBehaviour<ui::Image>().SetSprite(magenta);

    // The same sprite tinted cyan (magenta x cyan = blue), half filled from the left.
    filledRect_ = &MakeElement("Filled", canvas, {540.0f, 160.0f}, {400.0f, 100.0f});
    auto& filled = filledRect_->GetGameObject().AddBehaviour<ui::Image>();
    filled.SetSprite(magenta);
    filled.SetColor({0.0f, 1.0f, 1.0f, 1.0f});
    filled.SetType(ui::ImageType::Filled);
    filled.SetFillMethod(ui::FillMethod::Horizontal);
    filled.SetFillAmount(0.5f);

    // A white square in a half transparent group.
    fadedRect_ = &MakeElement("Faded", canvas, {160.0f, 400.0f}, {80.0f, 80.0f});
    fadedRect_->GetGameObject().AddBehaviour<ui::CanvasGroup>().SetAlpha(0.5f);
    fadedRect_->GetGameObject().AddBehaviour<ui::Image>();

    // A white label on a black plate.
    labelRect_ = &MakeElement("Label", canvas, {540.0f, 1570.0f}, {800.0f, 160.0f});
    labelRect_->GetGameObject().AddBehaviour<ui::Image>().SetColor({0.0f, 0.0f, 0.0f, 1.0f});
    auto& labelText = MakeElement("Text", labelRect_->GetGameObject(), {400.0f, 80.0f}, {800.0f, 160.0f});
    auto& text = labelText.GetGameObject().AddBehaviour<ui::Text>();
    text.SetText("Hello");
    text.SetFontSize(80.0f);

    // A slider a quarter full: yellow fill on a dark blue track.
    sliderRect_ = &MakeElement("Slider", canvas, {540.0f, 1770.0f}, {800.0f, 60.0f});
    sliderRect_->GetGameObject().AddBehaviour<ui::Image>().SetColor({0.1f, 0.1f, 0.4f, 1.0f});
    auto& slider = sliderRect_->GetGameObject().AddBehaviour<ui::Slider>();
    GameObject& fillObject = engine_.CreateGameObject("Fill", sliderRect_->GetGameObject());
    auto& fill = fillObject.AddBehaviour<ui::RectTransform>();
    fill.SetAnchors(Vec2(0.0f), Vec2(1.0f));
    fill.SetSizeDelta(Vec2(0.0f));
    fillObject.AddBehaviour<ui::Image>().SetColor({1.0f, 1.0f, 0.0f, 1.0f});
    slider.SetFillRect(&fill);
    slider.SetValue(0.25f);

    // An orange square on a canvas in the world, in front of the camera.
    GameObject& worldCanvas = engine_.CreateGameObject("World Canvas");
    worldCanvas.GetTransform().SetLocalPosition({0.0f, 1.5f, 8.0f});
    worldCanvas.GetTransform().SetLocalScale(Vec3(0.01f));
    auto& worldRect = worldCanvas.AddBehaviour<ui::RectTransform>();
    worldRect.SetSizeDelta({100.0f, 100.0f});
    worldCanvas.AddBehaviour<ui::Canvas>().SetRenderMode(ui::RenderMode::WorldSpace);
    worldCanvas.AddBehaviour<ui::Image>().SetColor({1.0f, 0.5f, 0.0f, 1.0f});
    worldCanvasObject_ = &worldCanvas;
    engine_.EndCreationBatch();
  }

  GameObject& AddShape(const std::string& name, MeshShape shape, Vec3 position, Vec3 scale, Vec4 color) {
    GameObject& object = engine_.CreateGameObject(name);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalScale(scale);
    auto& renderer = object.AddBehaviour<MeshRenderer>();
    renderer.SetShape(shape);
    MaterialDescription material;
    material.color = color;
    renderer.SetDescription(material);
    return object;
  }

  // The screen point of the shape's centre, moved `lift` pixels up.
  Vec2 Projected(const GameObject& object, float lift = 0.0f) const {
    const Vec3 screen = camera_->WorldToScreenPoint(object.GetTransform().Position());
    return Vec2(screen) + Vec2(0.0f, lift);
  }

  Camera* camera_ = nullptr;
  GameObject* box_ = nullptr;
  GameObject* sphere_ = nullptr;
  GameObject* cylinder_ = nullptr;
  GameObject* worldCanvasObject_ = nullptr;
  ui::RectTransform* coverRect_ = nullptr;
  ui::RectTransform* filledRect_ = nullptr;
  ui::RectTransform* fadedRect_ = nullptr;
  ui::RectTransform* labelRect_ = nullptr;
  ui::RectTransform* sliderRect_ = nullptr;
};

TEST_F(ScreenshotTest, ShapesShowTheirColourWhereTheCameraProjectsThem) {
  BuildScene();
  const Image image = RunAndCapture(3);
  ASSERT_EQ(image.width, 540);
  ASSERT_EQ(image.height, 960);

  // Left-handed and y up: -x lies left of the centre, +y above it.
  const Vec2 box = Projected(*box_, 70.0f);
  const Vec2 sphere = Projected(*sphere_);
  const Vec2 cylinder = Projected(*cylinder_);
  EXPECT_LT(box.x, 270.0f);
  EXPECT_GT(sphere.x, 270.0f);
  EXPECT_GT(sphere.y, 480.0f);
  EXPECT_LT(cylinder.y, 480.0f);

  EXPECT_TRUE(ColorNear(At(image, box), {214, 15, 15, 255}));
  EXPECT_TRUE(ColorNear(At(image, sphere), {15, 214, 15, 255}));
  EXPECT_TRUE(ColorNear(At(image, cylinder), {15, 15, 214, 255}));
  EXPECT_TRUE(ColorNear(At(image, {270.0f, 480.0f}), kBackground, 2));
  EXPECT_EQ(window_->LastStats().drawCalls, 3);
}

TEST_F(ScreenshotTest, CanvasDrawsOverTheSceneWithTintFillAndGroupAlpha) {
  BuildScene();
  const Image image = RunAndCapture(3);

  // The cover sits on the box's centre and hides it.
  const ui::Rect cover = coverRect_->WorldRect();
  EXPECT_TRUE(ColorNear(At(image, cover.Center()), {255, 0, 255, 255}, 4));
  EXPECT_NEAR(cover.width, 50.0f, 0.01f);

  const ui::Rect filled = filledRect_->WorldRect();
  EXPECT_TRUE(ColorNear(At(image, {filled.x + filled.width * 0.25f, filled.Center().y}), {0, 0, 255, 255}, 4));
  EXPECT_TRUE(ColorNear(At(image, {filled.x + filled.width * 0.75f, filled.Center().y}), kBackground, 2));

  EXPECT_TRUE(ColorNear(At(image, fadedRect_->WorldRect().Center()), {191, 191, 191, 255}, 6));

  const ui::Rect slider = sliderRect_->WorldRect();
  EXPECT_TRUE(ColorNear(At(image, {slider.x + slider.width * 0.1f, slider.Center().y}), {255, 255, 0, 255}, 4));
  EXPECT_TRUE(ColorNear(At(image, {slider.x + slider.width * 0.6f, slider.Center().y}), {26, 26, 102, 255}, 4));

  const Vec3 world = camera_->WorldToScreenPoint(worldCanvasObject_->GetTransform().Position());
  EXPECT_TRUE(ColorNear(At(image, Vec2(world)), {255, 128, 0, 255}, 4));
}

TEST_F(ScreenshotTest, LabelTextLeavesInkInsideItsRectangle) {
  BuildScene();
  const Image image = RunAndCapture(3);
  const ui::Rect label = labelRect_->WorldRect();
  int ink = 0;
  int strayInk = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const glm::u8vec4 pixel = image.At(x, y);
      if (pixel.r < 200 || pixel.g < 200 || pixel.b < 200) continue;
      const Vec2 screen{static_cast<float>(x) + 0.5f, static_cast<float>(image.height - 1 - y) + 0.5f};
      const ui::Rect around{label.x - 20.0f, label.y - 20.0f, label.width + 40.0f, label.height + 40.0f};
      if (label.Contains(screen)) {
        ++ink;
      } else if (around.Contains(screen)) {
        ++strayInk;
      }
    }
  }
  // Five glyphs 40 pixels tall leave hundreds of white pixels; none spill out.
  EXPECT_GT(ink, 300);
  EXPECT_EQ(strayInk, 0);
}

TEST_F(ScreenshotTest, ScreenshotFrameWritesThePngAndQuits) {
  BuildScene();
  const auto path = assets_ / "shot.png";
  bool written = false;
  window_->ScreenshotFrame(2, path, [&written](bool ok) { written = ok; });
  engine_.RunFrames(10);
  EXPECT_TRUE(written);
  EXPECT_TRUE(engine_.QuitRequested());
  EXPECT_EQ(window_->FramesDrawn(), 2);
  const auto loaded = LoadPng(path);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->width, 540);
  EXPECT_EQ(loaded->height, 960);
  EXPECT_TRUE(ColorNear(loaded->At(270, 479), kBackground, 2));
}

TEST_F(ScreenshotTest, SaveFrameWritesThePngOfThatFrameAndTheRunGoesOn) {
  BuildScene();
  const auto path = assets_ / "saved.png";
  int written = 0;
  window_->SaveFrame(2, path, [&written](bool ok) { written += ok ? 1 : 0; });
  // Between the two frames the box turns from red to yellow: the file holds the second.
  engine_.RunFrames(1);
  MaterialDescription yellow;
  yellow.color = {0.7f, 0.7f, 0.05f, 1.0f};
  box_->GetBehaviour<MeshRenderer>()->SetDescription(yellow);
  engine_.RunFrames(9);
  EXPECT_EQ(written, 1);
  EXPECT_FALSE(engine_.QuitRequested());
  EXPECT_EQ(window_->FramesDrawn(), 10);
  const auto loaded = LoadPng(path);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_TRUE(ColorNear(At(*loaded, Projected(*box_, 70.0f)), {214, 214, 15, 255}));

  // A file that cannot be written is told, and the run still goes on.
  bool failed = false;
  window_->SaveFrame(window_->FramesDrawn() + 1, assets_ / "no such folder" / "saved.png",
                     [&failed](bool ok) { failed = !ok; });
  engine_.RunFrames(2);
  EXPECT_TRUE(failed);
  EXPECT_FALSE(engine_.QuitRequested());
}

}  // namespace
}  // namespace platform::testing
