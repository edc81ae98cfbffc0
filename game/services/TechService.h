#pragma once

#include <memory>

#include "framework/core/injection/IBXInjectable.h"
#include "game/services/SaveService.h"
#include "platform/core/Object.h"
#include "platform/services/FacebookPlatform.h"

namespace game {

// The play counters (first launch, level count, level loop, accumulated play
// time) and the app's activation with the Facebook platform, at start and on
// every resume.
class TechService final : public platform::Object, public brevix::IBXService {
 public:
  static constexpr float GameTimeSaveInterval = 5.0f;

  explicit TechService(std::shared_ptr<platform::FacebookPlatform> facebook);

  void Init();

  // True for the whole of the first run after installation.
  [[nodiscard]] bool IsFirstLaunch() const { return _isFirstLaunch; }
  [[nodiscard]] int LevelCount() const { return _levelCount; }
  [[nodiscard]] int LevelLoop() const { return _levelLoop; }
  // Saved under "Level_Loop" at once.
  void SetLevelLoop(int value);
  [[nodiscard]] float GameTime() const { return _gameTime; }
  // The game time when it was last saved by the timer.
  [[nodiscard]] float PrevGameTime() const { return _prevGameTime; }

  void IncreaseLevelCount();
  // Counts play time while not paused; saves it every GameTimeSaveInterval seconds of it.
  void UpdateGameTimer(float deltaTime);
  // The application was paused (true) or resumed (false).
  void OnPause(bool pauseStatus);

 private:
  void ActivateApp();

  std::shared_ptr<platform::FacebookPlatform> _facebook;
  SaveService* _saveService = nullptr;
  bool _isFirstLaunch = false;
  int _levelCount = 0;
  int _levelLoop = 0;
  float _gameTime = 0.0f;
  float _prevGameTime = 0.0f;
  bool _isPause = false;

  static const platform::Registered registration_;
};

}  // namespace game
