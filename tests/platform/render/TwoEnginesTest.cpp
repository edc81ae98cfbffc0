/*
 * Runs two engines in the same process and checks that lookups made through one of them are
 * answered from that engine's own state. The fixture gives the engines different screen sizes, so
 * a camera that read the wrong engine would report the wrong size and aspect. The light test works
 * the same way: lights are switched off one by one on the newer engine while the older one must
 * keep its own.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"

namespace platform {
namespace {

// Two engines alive side by side, each with a screen of its own size: what
// sits on the older one reads the older one, not the one made after it.
class TwoEnginesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetScreen(older, 1080, 1920);
    SetScreen(newer, 2000, 1000);
  }
  static void SetScreen(Engine& engine, int width, int height) {
    engine.Screen().width = width;
    engine.Screen().height = height;
  }

  Engine older;
  Engine newer;
};

TEST_F(TwoEnginesTest, ACameraMeasuresTheScreenOfItsOwnEngine) {
  struct Case {
    const char* name;
    Engine* engine;
    Vec2 size;
    float aspect;
  };
  // Aspect is width over height: 1080 / 1920 = 0.5625 and 2000 / 1000 = 2.
  const Case cases[] = {
      {"on the older engine", &older, {1080.0f, 1920.0f}, 0.5625f},
      {"on the newer engine", &newer, {2000.0f, 1000.0f}, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Camera& camera = c.engine->CreateGameObject("Camera").AddBehaviour<Camera>();
    EXPECT_EQ(camera.PixelSize(), c.size);
    EXPECT_FLOAT_EQ(camera.Aspect(), c.aspect);
  }
}

TEST_F(TwoEnginesTest, EachEngineIsLitByItsOwnOldestActiveLight) {
  DirectionalLight& olderSun = older.CreateGameObject("Sun").AddBehaviour<DirectionalLight>();
  DirectionalLight& newerSun = newer.CreateGameObject("Sun").AddBehaviour<DirectionalLight>();
  DirectionalLight& newerLamp = newer.CreateGameObject("Lamp").AddBehaviour<DirectionalLight>();
  EXPECT_EQ(DirectionalLight::Current(older), &olderSun);
  EXPECT_EQ(DirectionalLight::Current(newer), &newerSun);

  // With the sun disabled the lookup moves on to the lamp, the next light created on that engine.
  newerSun.SetEnabled(false);
  EXPECT_EQ(DirectionalLight::Current(newer), &newerLamp);
  newerLamp.SetEnabled(false);
  EXPECT_EQ(DirectionalLight::Current(newer), nullptr) << "the older engine's light does not shine on the newer one";
  EXPECT_EQ(DirectionalLight::Current(older), &olderSun);
}

}  // namespace
}  // namespace platform
