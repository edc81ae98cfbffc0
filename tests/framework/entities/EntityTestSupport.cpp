/*
 * Registers the test component records with the platform's reflection and builds the engine,
 * container and worlds service that the entity tests share. The fixture's constructor first drops
 * the static state left by an earlier test, then adds a context root whose Setup binds the worlds
 * service. Every later helper that needs a world resolves that service from the static container.
 */
#include "EntityTestSupport.h"

#include <memory>

#include "framework/entities/BXEntityMappingService.h"

namespace brevix::entities_test {

// Only two of the four fields are reflected; currentHP and previousHP are not, and Init sets both
// from maxHP.
const platform::Registered TestCraftPoint::registration_ =
    platform::Reflect<TestCraftPoint>("TestCraftPoint")
        .Field("maxHP", &TestCraftPoint::maxHP)
        .Field("resourcesByPartCount", &TestCraftPoint::resourcesByPartCount)
        .Register();
const platform::Registered TestSpeed::registration_ =
    platform::Reflect<TestSpeed>("TestSpeed").Field("moveSpeed", &TestSpeed::moveSpeed).Register();
const platform::Registered TestMarker::registration_ = platform::Reflect<TestMarker>("TestMarker").Register();
const platform::Registered TestGust::registration_ = platform::Reflect<TestGust>("TestGust").Register();

void Init(TestCraftPoint& component) { component.currentHP = component.previousHP = component.maxHP; }
void Init(TestGust& component, platform::Random& random) { component.timer = random.Range(1.0f, 3.0f); }

void EntityTestRoot::Setup(BXContainer& container) {
  container.Bind<IBXWorldsService>(std::make_shared<BXWorldsService>());
}

EntityFixture::EntityFixture() : engine(platform::EngineSettings{.fixedFrameTime = 0.02}) {
  // The previous test's engine is gone, and with it every view pointing into its container.
  BXContextRoot::ReleaseContainers();
  // The mapping table is static too, so it would otherwise carry handles of the last test into
  // this one.
  BXEntityMappingService::Clean();
  engine.CreateGameObject("Context").AddBehaviour<EntityTestRoot>();
}

BXWorldsService& EntityFixture::Worlds() const {
  auto* worlds = dynamic_cast<BXWorldsService*>(Container().Resolve<IBXWorldsService>());
  EXPECT_NE(worlds, nullptr);
  return *worlds;
}

BXEntity& EntityFixture::MakeEntityObject(const std::string& name, platform::GameObject* parent) {
  platform::GameObject& object =
      parent != nullptr ? engine.CreateGameObject(name, *parent) : engine.CreateGameObject(name);
  return object.AddBehaviour<BXEntity>();
}

platform::ecs::Entity EntityFixture::EntityOf(const BXEntity& view) const {
  const auto entity = platform::ecs::Unpack(view.World(), view.PackedEntity());
  EXPECT_TRUE(entity.has_value()) << "the view's entity is not alive";
  // EXPECT_TRUE does not stop the test, so a dead handle still returns, as the id -1.
  return entity.value_or(-1);
}

void EntityFixture::StepPhysics(int steps) {
  // Matches the engine's fixedFrameTime, so each pass is one physics step.
  for (int i = 0; i < steps; ++i) engine.Step(0.02);
}

}  // namespace brevix::entities_test
