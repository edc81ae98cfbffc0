#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/scenes/BXScenesService.h"
#include "platform/assets/AssetStore.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace brevix::scenes_test {

// Keys of the test database; the generated-table form carries the group name.
inline const BXScene kLevel1("cd15f76f-2312-4154-9f63-41d73493d028", "Levels/Level 1");
inline const BXScene kLevel2("5b0c1a7e-55a1-4f0e-9b8e-2a7d8f1e6c33", "Levels/Level 2");
inline const BXScene kMissingFile("8f7e6d5c-4b3a-4291-8071-6f5e4d3c2b1a", "Levels/Missing");
inline const BXScene kBroken("1a2b3c4d-5e6f-4a7b-8c9d-0e1f2a3b4c5d", "Levels/Broken");
inline const BXScene kBadPath("2b3c4d5e-6f7a-4b8c-9d0e-1f2a3b4c5d6e", "Levels/Bad Path");
inline const BXScene kLevel1Copy("3c4d5e6f-7a8b-4c9d-8e1f-2a3b4c5d6e7f", "Others/Level 1 Copy");
inline const BXScene kUnregistered("4d5e6f7a-8b9c-4d0e-9f2a-3b4c5d6e7f80", "Levels/Unregistered");
inline const BXScenesGroup kLevels("c8254e55-b234-4faa-bb49-fa292aa37a51", "Levels");
inline const BXScenesGroup kOthers("9e8d7c6b-5a49-4382-9170-8f6e5d4c3b2a", "Others");

inline constexpr const char* kLevel1Path = "scenes/Levels/Level 1.json";

[[nodiscard]] BXScenesDatabase MakeTestDatabase();

// An engine with an asset store over this folder's data, a scene service
// registered from the test database, and a journal of everything the
// service raises and calls back, in order ("load Levels/Level 1", ...).
class ScenesFixture : public ::testing::Test {
 public:
  ScenesFixture();
  ~ScenesFixture() override;

  // Steps frames until no operation runs (at most `maxFrames`); the frames stepped.
  int RunUntilIdle(int maxFrames = 30);
  void Load(const BXScene& key, bool setActive = false);
  void Unload(const BXScene& key);
  void Reload(const BXScene& key);
  [[nodiscard]] std::vector<std::string> TakeJournal();
  [[nodiscard]] int ErrorCount() const { return errors_; }
  [[nodiscard]] int ScenesWithPath(const std::string& path) const;

  platform::Engine engine;
  platform::AssetStore store;
  BXScenesDatabase database;
  BXScenesService service;
  std::vector<std::string> journal;

 private:
  std::vector<platform::Subscription> subscriptions_;
  int logListener_ = 0;
  int errors_ = 0;
};

}  // namespace brevix::scenes_test
