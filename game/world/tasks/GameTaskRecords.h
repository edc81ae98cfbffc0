#pragma once

#include <string>

#include "framework/core/tags/BXTag.h"
#include "game/world/components/IGameTask.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"

namespace game {

// The six kinds of level task. Each names what the player must achieve; the
// task chain matches the game's task events against the current one.

// What the task popup shows of every kind: its icon and its text. Each kind
// registers the two fields itself, the icon first and the description last
// around its own fields, the order level files are written in.
class DescribedGameTask : public IGameTask {
 public:
  Sprite taskIcon;
  std::string taskDescription;

  [[nodiscard]] Sprite GetTaskIcon() const final { return taskIcon; }
  [[nodiscard]] std::string GetTaskDescription() const final { return taskDescription; }

 protected:
  DescribedGameTask() = default;
};

// Raise a building to level 1.
class BuildGameTask final : public DescribedGameTask {
 public:
  platform::ObjRef<platform::GameObject> buildingObject;

  [[nodiscard]] int GetTaskTargetValue() const override { return 1; }
  [[nodiscard]] platform::Transform* GetNavigationTarget() const override;

 private:
  static const platform::Registered registration_;
};

// A count of units of a resource, the target of collecting and of selling.
class ResourceCountGameTask : public DescribedGameTask {
 public:
  brevix::BXTag resourceTag;
  int targetCount = 0;

  [[nodiscard]] int GetTaskTargetValue() const override { return targetCount; }
  [[nodiscard]] platform::Transform* GetNavigationTarget() const override { return nullptr; }

 protected:
  ResourceCountGameTask() = default;

 private:
  static const platform::Registered registration_;
};

// Pick up targetCount units of a resource.
class CollectResourceGameTask final : public ResourceCountGameTask {
 private:
  static const platform::Registered registration_;
};

// Sell targetCount units of a resource.
class SellResourceGameTask final : public ResourceCountGameTask {
 private:
  static const platform::Registered registration_;
};

// Bring the backpack to a level.
class UpgradeBackpackGameTask final : public DescribedGameTask {
 public:
  int targetUpgradeLevel = 0;

  [[nodiscard]] int GetTaskTargetValue() const override { return 1; }
  [[nodiscard]] platform::Transform* GetNavigationTarget() const override { return nullptr; }

 private:
  static const platform::Registered registration_;
};

// Bring a building to a level of 2 or more (level 1 is a build task: reaching
// it sends the build event, never the upgrade one).
class UpgradeBuildingGameTask final : public DescribedGameTask {
 public:
  platform::ObjRef<platform::GameObject> buildingObject;
  int targetUpgradeLevel = 0;

  [[nodiscard]] int GetTaskTargetValue() const override { return 1; }
  [[nodiscard]] platform::Transform* GetNavigationTarget() const override;

 private:
  static const platform::Registered registration_;
};

// Bring a craft tool to a level.
class UpgradeCraftToolGameTask final : public DescribedGameTask {
 public:
  brevix::BXTag craftToolTag;
  int targetUpgradeLevel = 0;

  [[nodiscard]] int GetTaskTargetValue() const override { return 1; }
  [[nodiscard]] platform::Transform* GetNavigationTarget() const override { return nullptr; }

 private:
  static const platform::Registered registration_;
};

}  // namespace game
