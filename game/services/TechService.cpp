/*
 * Counts launches, levels and play time, and reports activation to Facebook. Init restores the
 * counters and activates the app; later changes are saved as they happen, except play time, which
 * is saved at intervals and on pause or resume.
 */
#include "game/services/TechService.h"

#include <stdexcept>
#include <utility>

#include "game/services/SaveKeys.h"

namespace game {

const platform::Registered TechService::registration_ = platform::Reflect<TechService>("TechService")
                                                            .Base<brevix::IBXService>()
                                                            .Inject("_saveService", &TechService::_saveService)
                                                            .InjectMethod("Init", &TechService::Init)
                                                            .Register();

TechService::TechService(std::shared_ptr<platform::FacebookPlatform> facebook) : _facebook(std::move(facebook)) {
  if (_facebook == nullptr) throw std::invalid_argument("TechService needs the Facebook platform client");
}

void TechService::Init() {
  if (_saveService == nullptr) throw std::logic_error("TechService needs a bound SaveService");
  // Read before the next line overwrites the key; the field keeps the answer for the rest of the
  // run.
  _isFirstLaunch = _saveService->Load<bool>(SaveKeys::FirstLaunch, true);
  _saveService->Save<bool>(SaveKeys::FirstLaunch, false);
  _levelCount = _saveService->Load<int>(SaveKeys::LevelCount, 0);
  // Going through the setter writes the value back, so the key exists after the first start.
  SetLevelLoop(_saveService->Load<int>(SaveKeys::LevelLoop, 1));
  _gameTime = _prevGameTime = _saveService->Load<float>(SaveKeys::GameTime, 0.0f);
  ActivateApp();
}

void TechService::SetLevelLoop(int value) {
  _levelLoop = value;
  _saveService->Save<int>(SaveKeys::LevelLoop, value);
}

void TechService::IncreaseLevelCount() {
  ++_levelCount;
  _saveService->Save<int>(SaveKeys::LevelCount, _levelCount);
}

void TechService::UpdateGameTimer(float deltaTime) {
  if (_isPause) return;
  _gameTime += deltaTime;
  // With 12.0 loaded, the first save comes once the time reaches 17.0. If that frame lands on
  // 17.2, the next is due at 22.2.
  if (_gameTime - _prevGameTime >= GameTimeSaveInterval) {
    _prevGameTime = _gameTime;
    _saveService->Save<float>(SaveKeys::GameTime, _gameTime);
  }
}

void TechService::OnPause(bool pauseStatus) {
  _isPause = pauseStatus;
  // Saved whatever the interval, since a paused application may be ended without resuming.
  _saveService->Save<float>(SaveKeys::GameTime, _gameTime);
  if (!pauseStatus) ActivateApp();
}

void TechService::ActivateApp() {
  if (_facebook->IsInitialized()) {
    _facebook->ActivateApp();
    return;
  }
  // The callback holds its own shared pointer, so the client lives until it runs, whatever happens
  // to this service.
  _facebook->Init([facebook = _facebook] { facebook->ActivateApp(); });
}

}  // namespace game
