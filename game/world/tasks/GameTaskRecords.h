#pragma once

#include <string>

#include "framework/core/tags/BXTag.h"
#include "game/world/components/IGameTask.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"

namespace game {

// The six kinds of level task. Each names what the player must achieve; the
// task chain matches the game's task events against the current one.

// Raise a building to level 1.
class BuildGameTask final : public IGameTask {
 public:
  Sprite taskIcon;
  platform::ObjRef<platform::GameObject> buildingObject;
  std::string taskDescription;

  [[nodiscard]] Sprite GetTaskIcon() const override { return taskIcon; }
  [[nodiscard]] std::string GetTaskDescription() const override { return taskDescription; }
  [[nodiscard]] int GetTaskTargetValue() const override { return 1; }
  [[nodiscard]] platform::Transform* GetNavigationTarget() const override;

 private:
  static const platform::Registered registration_;
};

// A count of units of a resource, the target of collecting and of selling.
class ResourceCountGameTask : public IGameTask {
 public:
  Sprite taskIcon;
  brevix::BXTag resourceTag;
  int targetCount = 0;
  std::string taskDescription;

  [[nodiscard]] Sprite GetTaskIcon() const override { return taskIcon; }
  [[nodiscard]] std::string GetTaskDescription() const override { return taskDescription; }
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
class UpgradeBackpackGameTask final : public IGameTask {
 public:
  Sprite taskIcon;
  int targetUpgradeLevel = 0;
  std::string taskDescription;

  [[nodiscard]] Sprite GetTaskIcon() const override { return taskIcon; }
  [[nodiscard]] std::string GetTaskDescription() const override { return taskDescription; }
  [[nodiscard]] int GetTaskTargetValue() const override { return 1; }
  [[nodiscard]] platform::Transform* GetNavigationTarget() const override { return nullptr; }

 private:
  static const platform::Registered registration_;
};

// Bring a building to a level of 2 or more (level 1 is a build task: reaching
// it sends the build event, never the upgrade one).
class UpgradeBuildingGameTask final : public IGameTask {
 public:
  Sprite taskIcon;
  platform::ObjRef<platform::GameObject> buildingObject;
  int targetUpgradeLevel = 0;
  std::string taskDescription;

  [[nodiscard]] Sprite GetTaskIcon() const override { return taskIcon; }
  [[nodiscard]] std::string GetTaskDescription() const override { return taskDescription; }
  [[nodiscard]] int GetTaskTargetValue() const override { return 1; }
  [[nodiscard]] platform::Transform* GetNavigationTarget() const override;

 private:
  static const platform::Registered registration_;
};

// Bring a craft tool to a level.
class UpgradeCraftToolGameTask final : public IGameTask {
 public:
  Sprite taskIcon;
  brevix::BXTag craftToolTag;
  int targetUpgradeLevel = 0;
  std::string taskDescription;

  [[nodiscard]] Sprite GetTaskIcon() const override { return taskIcon; }
  [[nodiscard]] std::string GetTaskDescription() const override { return taskDescription; }
  [[nodiscard]] int GetTaskTargetValue() const override { return 1; }
  [[nodiscard]] platform::Transform* GetNavigationTarget() const override { return nullptr; }

 private:
  static const platform::Registered registration_;
};

}  // namespace game
