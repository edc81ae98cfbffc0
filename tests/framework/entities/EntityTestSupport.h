#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/context/BXContextRoot.h"
#include "framework/core/injection/BXContainer.h"
#include "framework/entities/BXComponentWrapper.h"
#include "framework/entities/BXEntity.h"
#include "framework/entities/BXWorldsService.h"
#include "framework/entities/IEcsInit.h"
#include "platform/core/Engine.h"
#include "platform/ecs/World.h"

namespace brevix::entities_test {

// Component records the tests author on scene objects.
struct TestCraftPoint {
  float maxHP = 0.0f;
  int resourcesByPartCount = 0;
  float currentHP = 0.0f;
  float previousHP = 0.0f;

 private:
  static const platform::Registered registration_;
};
// The completion hook: a point starts at full health.
void Init(TestCraftPoint& component);

struct TestSpeed {
  float moveSpeed = 0.0f;

 private:
  static const platform::Registered registration_;
};

struct TestMarker {
 private:
  static const platform::Registered registration_;
};

struct TestGust {
  float timer = 0.0f;

 private:
  static const platform::Registered registration_;
};
// A completion hook that draws: it is handed a random source.
void Init(TestGust& component, platform::Random& random);

BX_COMPONENT_WRAPPER(TestCraftPoint);
BX_COMPONENT_WRAPPER(TestSpeed);
BX_COMPONENT_WRAPPER(TestMarker);
BX_COMPONENT_WRAPPER(TestGust);

// Binds the worlds service, as the composition root does.
class EntityTestRoot final : public BXContextRoot {
 protected:
  void PreInit() override {}
  void Setup(BXContainer& container) override;
  void Init(BXContainer& /*container*/) override {}
};

// An engine stepping 0.02 s per frame (one physics step each), a context root
// with the worlds service, and an empty mapping table.
class EntityFixture : public ::testing::Test {
 protected:
  EntityFixture();

  [[nodiscard]] BXContainer& Container() const { return *BXContextRoot::Container(); }
  [[nodiscard]] BXWorldsService& Worlds() const;
  [[nodiscard]] platform::ecs::World& World() const { return Worlds().Default(); }

  // A scene object with a BXEntity (not yet started).
  BXEntity& MakeEntityObject(const std::string& name, platform::GameObject* parent = nullptr);
  [[nodiscard]] platform::ecs::Entity EntityOf(const BXEntity& view) const;
  // Steps the engine by one physics step.
  void StepPhysics(int steps = 1);

  platform::Engine engine;
};

}  // namespace brevix::entities_test
