/*
 * Builds a small scene in code, inside one creation batch: the light and camera first, then the
 * shapes, a label in the world and the overlay. The helpers make an object or add a behaviour and
 * return it, so that the builder can go on setting it up. The shapes and the overlay meet in the
 * slider, which starts at the ring's spin rate and writes its changes back to the ring's Spin.
 */
#include "app/DemoScene.h"

#include <string>

#include "app/Spin.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace app {

namespace {

using platform::GameObject;
using platform::MeshShape;
using platform::Vec2;
using platform::Vec3;
using platform::Vec4;
namespace ui = platform::ui;

// Returns the object so that the caller can turn it or add behaviours, as is done for the ring.
// The blob shadow is on unless the caller passes false.
GameObject& AddShape(platform::Engine& engine, const std::string& name, MeshShape shape, Vec3 position, Vec3 scale,
                     Vec4 color, bool shadow = true) {
  GameObject& object = engine.CreateGameObject(name);
  object.GetTransform().SetLocalPosition(position);
  object.GetTransform().SetLocalScale(scale);
  auto& renderer = object.AddBehaviour<platform::MeshRenderer>();
  renderer.SetShape(shape);
  platform::MaterialDescription material;
  material.color = color;
  renderer.SetDescription(material);
  renderer.SetCastsBlobShadow(shadow);
  return object;
}

// Makes a child object that has only a rect. Its image, text or slider is added afterwards to the
// same object, reached through the returned rect.
ui::RectTransform& AddElement(platform::Engine& engine, const std::string& name, GameObject& parent, Vec2 anchorMin,
                              Vec2 anchorMax, Vec2 position, Vec2 size) {
  GameObject& object = engine.CreateGameObject(name, parent);
  auto& rect = object.AddBehaviour<ui::RectTransform>();
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

ui::Image& AddImage(ui::RectTransform& rect, Vec4 color) {
  auto& image = rect.GetGameObject().AddBehaviour<ui::Image>();
  image.SetColor(color);
  return image;
}

ui::Text& AddText(ui::RectTransform& rect, const std::string& text, float size, Vec4 color) {
  auto& label = rect.GetGameObject().AddBehaviour<ui::Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetColor(color);
  // Text lets the pointer through, so a label does not take a press meant for what lies under it.
  label.SetRaycastTarget(false);
  return label;
}

// Draws a ray from the ring's centre along its axis, in development builds.
class AxisRay : public platform::Behaviour {
 protected:
  // The ring spins about its own up axis, so the ray keeps its direction while the ring turns
  // around it.
  void OnUpdate() override {
    const platform::Transform& transform = GetTransform();
    platform::Log::DrawRay(transform.Position(), transform.Up() * 1.5f, Vec4(1.0f, 1.0f, 0.2f, 1.0f));
  }
};

}  // namespace

void BuildDemoScene(platform::Engine& engine) {
  engine.CreateScene("Demo");
  // As a scene load does: every object and value is in place before any OnCreated runs.
  engine.BeginCreationBatch();

  GameObject& light = engine.CreateGameObject("Sun");
  light.GetTransform().SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
  light.AddBehaviour<platform::DirectionalLight>();

  GameObject& cameraObject = engine.CreateGameObject("Main Camera");
  // A height of 9 at a distance of 9 with a pitch of 45 degrees aims the camera at the world
  // origin, where the shapes stand.
  cameraObject.GetTransform().SetLocalPosition({0.0f, 9.0f, -9.0f});
  cameraObject.GetTransform().SetLocalEulerAngles({45.0f, 0.0f, 0.0f});
  auto& camera = cameraObject.AddBehaviour<platform::Camera>();
  camera.SetMainCamera(true);
  camera.SetFieldOfView(50.0f);
  camera.SetBackgroundColor({0.55f, 0.75f, 0.92f, 1.0f});

  AddShape(engine, "Ground", MeshShape::Plane, {0, 0, 0}, {1.6f, 1, 1.6f}, {0.42f, 0.68f, 0.32f, 1.0f}, false);
  // Raised 0.01 above the ground, since two planes at the same height would flicker where they
  // overlap.
  AddShape(engine, "Water", MeshShape::Plane, {0, 0.01f, 6.5f}, {1.6f, 1, 0.2f}, {0.25f, 0.5f, 0.85f, 0.8f}, false);
  GameObject& box = AddShape(engine, "Box", MeshShape::Box, {-2.5f, 0.5f, 0.0f}, Vec3(1.0f), {0.85f, 0.3f, 0.25f, 1});
  AddShape(engine, "Sphere", MeshShape::Sphere, {0.0f, 0.5f, 0.0f}, Vec3(1.0f), {0.3f, 0.45f, 0.9f, 1});
  AddShape(engine, "Trunk", MeshShape::Cylinder, {2.5f, 0.5f, 0.0f}, {0.3f, 0.5f, 0.3f}, {0.55f, 0.36f, 0.2f, 1});
  // The crown stands at the same x and z as the trunk, whose blob shadow marks the spot for both.
  AddShape(engine, "Crown", MeshShape::Cone, {2.5f, 1.6f, 0.0f}, {1.2f, 1.4f, 1.2f}, {0.2f, 0.55f, 0.25f, 1}, false);
  AddShape(engine, "Capsule", MeshShape::Capsule, {-1.2f, 1.0f, 2.5f}, {0.8f, 0.5f, 0.8f}, {0.65f, 0.4f, 0.8f, 1});
  GameObject& ring = AddShape(engine, "Ring", MeshShape::Torus, {1.5f, 1.2f, 2.5f}, Vec3(2.0f), {0.95f, 0.8f, 0.2f, 1});
  // This tilt stays while the ring spins, because Spin multiplies its turn onto the rotation
  // already there.
  ring.GetTransform().SetLocalEulerAngles({70.0f, 0.0f, 0.0f});
  Spin& spin = ring.AddBehaviour<Spin>();
  spin.SetAxis({0.0f, 1.0f, 0.0f});
  ring.AddBehaviour<AxisRay>();

  // A label floating over the box, on a canvas placed in the world.
  GameObject& tag = engine.CreateGameObject("Box Tag");
  // The box's position plus 1.4 in height puts the label at (-2.5, 1.9, 0). It is worked out once
  // and does not follow the box.
  tag.GetTransform().SetLocalPosition(box.GetTransform().LocalPosition() + Vec3(0.0f, 1.4f, 0.0f));
  // Canvas units become hundredths of a world unit: the 200 by 60 rect below is 2 by 0.6 in the
  // world.
  tag.GetTransform().SetLocalScale(Vec3(0.01f));
  // The same pitch as the camera's, so the label is seen face on.
  tag.GetTransform().SetLocalEulerAngles({45.0f, 0.0f, 0.0f});
  auto& tagRect = tag.AddBehaviour<ui::RectTransform>();
  tagRect.SetSizeDelta({200.0f, 60.0f});
  tag.AddBehaviour<ui::Canvas>().SetRenderMode(ui::RenderMode::WorldSpace);
  auto& tagText = AddElement(engine, "Label", tag, Vec2(0.0f), Vec2(1.0f), Vec2(0.0f), Vec2(0.0f));
  AddText(tagText, "Box", 48.0f, Vec4(1.0f));

  // The overlay: a panel at the top with a title and a slider.
  GameObject& canvasObject = engine.CreateGameObject("Canvas");
  canvasObject.AddBehaviour<ui::RectTransform>();
  auto& canvas = canvasObject.AddBehaviour<ui::Canvas>();
  // The same 9:16 shape as the default 540x960 window, where one unit of the layout is half a
  // pixel.
  canvas.SetReferenceResolution({1080.0f, 1920.0f});

  auto& panel =
      AddElement(engine, "Panel", canvasObject, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -170.0f}, {960.0f, 260.0f});
  AddImage(panel, {0.1f, 0.12f, 0.18f, 0.75f});
  // The anchors span the panel's width, so -40 is taken off it: 960 - 40 = 920 wide. The height,
  // with both anchors at the top edge, is simply 90.
  auto& title = AddElement(engine, "Title", panel.GetGameObject(), {0, 1}, {1, 1}, {0.0f, -60.0f}, {-40.0f, 90.0f});
  AddText(title, "Timberstone", 64.0f, {1.0f, 0.95f, 0.8f, 1.0f});

  auto& track = AddElement(engine, "Speed", panel.GetGameObject(), {0, 0}, {1, 0}, {0.0f, 70.0f}, {-120.0f, 40.0f});
  AddImage(track, {0.25f, 0.27f, 0.33f, 1.0f});
  auto& slider = track.GetGameObject().AddBehaviour<ui::Slider>();
  auto& fill = AddElement(engine, "Fill", track.GetGameObject(), {0, 0}, {1, 1}, Vec2(0.0f), Vec2(0.0f));
  // The fill and the handle lie over the track and let the pointer through, so that it reaches the
  // track's image, on the object that holds the slider.
  AddImage(fill, {0.95f, 0.75f, 0.2f, 1.0f}).SetRaycastTarget(false);
  auto& handle = AddElement(engine, "Handle", track.GetGameObject(), {0, 0}, {0, 1}, Vec2(0.0f), {50.0f, 30.0f});
  AddImage(handle, {1.0f, 1.0f, 1.0f, 1.0f}).SetRaycastTarget(false);
  slider.SetFillRect(&fill);
  slider.SetHandleRect(&handle);
  slider.SetRange(0.0f, 360.0f);
  // Set after the range, so that the spin's rate is placed within 0 to 360, and before the
  // listener is added, so that this first value is not written back.
  slider.SetValue(spin.DegreesPerSecond());
  // The listener can outlast the ring, so it holds a reference that it tests on each change
  // instead of a bare pointer; with the ring gone, a change does nothing.
  platform::ObjRef<Spin> spinning(&spin);
  slider.OnValueChanged().Listen([spinning](float value) {
    if (Spin* target = spinning.Get()) target->SetDegreesPerSecond(value);
  });
  // Closes the batch opened at the top; a return between the two would leave it open.
  engine.EndCreationBatch();
}

}  // namespace app
