/*
 * Sets up an engine, a container and an ECS world for a test, and drives system lists from the
 * engine's own frame callbacks. A test makes an object, adds wrappers, turns it into an entity,
 * adds its lists and then steps frames. Each list is owned here and run by a small behaviour on
 * its own scene object.
 */
#include "WorldFixture.h"

#include <utility>

#include "framework/core/injection/BXEngineModule.h"
#include "framework/entities/BXEntityMappingService.h"
#include "platform/core/Behaviour.h"

namespace game::world_test {

namespace {

// Runs one list in one of the three callbacks and ignores the other two. It does not own the list,
// which must outlive it.
class ListRunner final : public platform::Behaviour {
 public:
  ListRunner(platform::ecs::Systems& systems, ListStage stage) : systems_(&systems), stage_(stage) {}

 protected:
  void OnFixedUpdate() override {
    if (stage_ == ListStage::PhysicsStep) systems_->Run();
  }
  void OnUpdate() override {
    if (stage_ == ListStage::Frame) systems_->Run();
  }
  void OnLateUpdate() override {
    if (stage_ == ListStage::Late) systems_->Run();
  }

 private:
  platform::ecs::Systems* systems_;
  ListStage stage_;
};

}  // namespace

WorldFixture::WorldFixture()
    : container_(std::make_unique<brevix::BXContainer>()), worlds_(std::make_shared<brevix::BXWorldsService>()) {
  // The entity mapping is static and outlives a fixture, so it is cleaned at both ends to keep one
  // test's entities out of the next.
  brevix::BXEntityMappingService::Clean();
  container_->Bind<brevix::IBXWorldsService>(worlds_);
  brevix::BindEngineModule(*container_, engine);
}

WorldFixture::~WorldFixture() {
  // Lists are destroyed while the objects still exist. The runners then go with the engine's
  // objects, before lists_ frees what they point to.
  for (auto& list : lists_) list->Destroy();
  engine.DestroyEverything();
  brevix::BXEntityMappingService::Clean();
}

platform::GameObject& WorldFixture::MakeObject(const std::string& name, platform::GameObject* parent) {
  platform::GameObject& object =
      parent != nullptr ? engine.CreateGameObject(name, *parent) : engine.CreateGameObject(name);
  object.AddBehaviour<brevix::BXEntity>();
  return object;
}

platform::ecs::Entity WorldFixture::MakeEntity(platform::GameObject& object) {
  auto* view = object.GetBehaviour<brevix::BXEntity>();
  EXPECT_NE(view, nullptr) << object.Name() << " has no BXEntity";
  // The expectation above does not stop the test, so this return keeps the null view from being
  // used.
  if (view == nullptr) return -1;
  // Every view of the object is injected, as a pool injects what it makes.
  container_->Inject(object, true);
  const auto entity = platform::ecs::Unpack(view->World(), view->PackedEntity());
  EXPECT_TRUE(entity.has_value()) << object.Name() << " got no live entity";
  return entity.value_or(-1);
}

platform::ecs::Systems& WorldFixture::AddList(ListStage stage,
                                              std::vector<std::unique_ptr<platform::ecs::ISystem>> systems) {
  auto list = std::make_unique<platform::ecs::Systems>(World(), static_cast<brevix::IBXContainer*>(container_.get()));
  for (auto& system : systems) list->Add(std::move(system));
  list->Init();
  // The reference is to the heap object, so it stays valid after the move and when lists_ grows.
  platform::ecs::Systems& added = *list;
  lists_.push_back(std::move(list));
  engine.CreateGameObject("List runner").AddBehaviour<ListRunner>(added, stage);
  return added;
}

void WorldFixture::Frames(int count) {
  for (int i = 0; i < count; ++i) engine.Step();
}

}  // namespace game::world_test
