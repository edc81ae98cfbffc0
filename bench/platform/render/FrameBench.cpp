// Frames per second of the whole windowed frame (engine step, scene, canvas,
// swap) at 540 x 960 for a level-sized scene: 2,000 shapes and a canvas of
// 50 elements. Needs an X display; run it under Xvfb with Mesa's software
// renderer: LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -s "-screen 0 1024x1024x24" bench_render
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/gl/GameWindow.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using namespace platform;

// Shapes and canvas elements are fixed counts, so a change in the frame rate comes from the cost
// of a frame and not from a different scene.
constexpr int kShapes = 2000;
constexpr int kCanvasElements = 50;
constexpr int kColors = 12;

// Fills an empty engine with the scene both benchmarks share. Only the camera's placement depends
// on wholeLevelInView, so the gap between the two results is the cost of having more or less of
// the same level in view.
void BuildLevel(Engine& engine, bool wholeLevelInView) {
  // Everything down to EndCreationBatch is created as one batch. Nothing in between returns early,
  // so the two calls stay paired.
  engine.BeginCreationBatch();
  GameObject& cameraObject = engine.CreateGameObject("Camera");
  auto& camera = cameraObject.AddBehaviour<Camera>();
  camera.SetMainCamera(true);
  if (wholeLevelInView) {
    cameraObject.GetTransform().SetLocalPosition({0.0f, 60.0f, -30.0f});
    cameraObject.GetTransform().SetLocalEulerAngles({62.0f, 0.0f, 0.0f});
  } else {
    // Where the game's follow camera stands over the player.
    cameraObject.GetTransform().SetLocalPosition({0.0f, 14.0f, -9.0f});
    cameraObject.GetTransform().SetLocalEulerAngles({55.0f, 0.0f, 0.0f});
  }
  engine.CreateGameObject("Sun").AddBehaviour<DirectionalLight>().GetTransform().SetLocalEulerAngles({50, -30, 0});

  auto& ground = engine.CreateGameObject("Ground").AddBehaviour<MeshRenderer>();
  ground.SetShape(MeshShape::Plane);
  ground.GetTransform().SetLocalScale({4.0f, 1.0f, 4.0f});

  // The fixed seed gives the same shapes on each run and for both cameras. Adding or reordering a
  // Range call below would shift each value drawn after it, and make a different scene from the
  // one measured before.
  Random random(7);
  for (int i = 0; i < kShapes; ++i) {
    GameObject& object = engine.CreateGameObject("Shape " + std::to_string(i));
    object.GetTransform().SetLocalPosition({random.Range(-20.0f, 20.0f), 0.5f, random.Range(-20.0f, 20.0f)});
    object.GetTransform().SetLocalEulerAngles({0.0f, random.Range(0.0f, 360.0f), 0.0f});
    object.GetTransform().SetLocalScale(Vec3(random.Range(0.4f, 1.2f)));
    auto& renderer = object.AddBehaviour<MeshRenderer>();
    // Every built-in shape but the plane, which is the ground's.
    const int shape = i % kMeshShapeCount;
    // The shapes take turns through the mesh shapes by index, and the plane's turn yields a box
    // instead.
    renderer.SetShape(shape == static_cast<int>(MeshShape::Plane) ? MeshShape::Box : static_cast<MeshShape>(shape));
    MaterialDescription material;
    // The cast comes before the division, which would otherwise be done in integers and give 0.
    // Shape 6 gets hue 6 / 12 = 0.5 and so the colour (0.65, 0.55, 0.4). Shape 18 gets the same
    // one, so the 2,000 shapes share 12 colours.
    const float hue = static_cast<float>(i % kColors) / kColors;
    material.color = {0.3f + 0.7f * hue, 0.8f - 0.5f * hue, 0.4f, 1.0f};
    renderer.SetDescription(material);
    // One shape in a hundred casts a blob shadow, 20 in all.
    renderer.SetCastsBlobShadow(i % 100 == 0);
  }

  GameObject& canvasObject = engine.CreateGameObject("Canvas");
  canvasObject.AddBehaviour<ui::RectTransform>();
  canvasObject.AddBehaviour<ui::Canvas>().SetReferenceResolution({1080.0f, 1920.0f});
  for (int i = 0; i < kCanvasElements; ++i) {
    GameObject& element = engine.CreateGameObject("Element " + std::to_string(i), canvasObject);
    auto& rect = element.AddBehaviour<ui::RectTransform>();
    rect.SetAnchors(Vec2(0.0f), Vec2(0.0f));
    rect.SetSizeDelta({200.0f, 60.0f});
    // Five columns and ten rows. Element 7 is in column 2 of row 1, at x = 120 + 420 = 540 and y =
    // 200 + 150 = 350; the last, element 49, is at (960, 1550), still within the 1080 x 1920
    // reference.
    rect.SetAnchoredPosition(
        {120.0f + 210.0f * static_cast<float>(i % 5), 200.0f + 150.0f * static_cast<float>(i / 5)});
    // Even elements are images and odd ones texts, 25 of each. Of the images, the 13 whose index
    // divides by 4 are radially filled and the other 12 keep the default type.
    if (i % 2 == 0) {
      auto& image = element.AddBehaviour<ui::Image>();
      image.SetColor({0.1f, 0.1f, 0.2f, 0.7f});
      if (i % 4 == 0) {
        image.SetType(ui::ImageType::Filled);
        image.SetFillMethod(ui::FillMethod::Radial360);
        image.SetFillAmount(0.6f);
      }
    } else {
      auto& text = element.AddBehaviour<ui::Text>();
      // The number differs for each text, as in "37 / 120" and "111 / 120", so no two elements
      // show the same string.
      text.SetText(std::to_string(i * 37) + " / 120");
      text.SetFontSize(40.0f);
    }
  }
  engine.EndCreationBatch();
}

void Frame(benchmark::State& state, bool wholeLevelInView) {
  // Checked before anything is built. A skipped benchmark has to return without entering the
  // timing loop.
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("needs an X display: run under xvfb-run");
    return;
  }
  Engine engine;
  GameWindowSettings settings;
  // With vsync or frame pacing on, a frame would also wait for its turn, and the rate would show
  // that limit instead of the work done.
  settings.window.vsync = false;
  settings.paceFrames = false;
  // Declared outside the try block so that the window outlives it. A constructor that throws
  // becomes a skipped benchmark with its message, and the program goes on to the next one.
  std::unique_ptr<GameWindow> window;
  try {
    window = std::make_unique<GameWindow>(engine, settings);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
    return;
  }
  BuildLevel(engine, wholeLevelInView);
  // Five untimed frames first, so that work done once on the first frames stays out of the
  // measurement.
  engine.RunFrames(5);
  for (auto _ : state) engine.Step();
  // A rate counter is divided by the elapsed time, which UseRealTime makes wall time: 300
  // iterations in 3 seconds show as 100.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // These counters describe the last frame drawn, not an average. They must be read before the
  // window is released below.
  state.counters["drawCalls"] = window->LastStats().drawCalls;
  state.counters["drawnShapes"] = window->LastStats().instances;
  state.counters["canvasElements"] = window->LastStats().canvasElements;
  window.reset();
}

void BM_FrameFollowCamera(benchmark::State& state) { Frame(state, false); }
void BM_FrameWholeLevelInView(benchmark::State& state) { Frame(state, true); }

// Wall time is what counts here, since rendering may run on other threads whose work this thread's
// processor time would miss.
BENCHMARK(BM_FrameFollowCamera)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_FrameWholeLevelInView)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
