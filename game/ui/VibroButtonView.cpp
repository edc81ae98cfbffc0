/*
 * Flips the vibration setting on a click and draws the image from that setting. Init and
 * ButtonClick both run the base class first and finish in ShowState, which asks the service for
 * the state again, so the view keeps no copy that could drift from the saved one.
 */
#include "game/ui/VibroButtonView.h"

namespace game {

const platform::Registered VibroButtonView::registration_ =
    platform::Reflect<VibroButtonView>("VibroButtonView")
        .Base<brevix::ButtonView>()
        .Field("image", &VibroButtonView::image)
        .Field("vibroSprites", &VibroButtonView::vibroSprites)
        .Inject("_settingsService", &VibroButtonView::_settingsService)
        .Register();

void VibroButtonView::Init() {
  ButtonView::Init();
  ShowState();
}

void VibroButtonView::ButtonClick() {
  ButtonView::ButtonClick();
  if (_settingsService == nullptr) return;
  _settingsService->SetVibrationState(!_settingsService->IsVibration());
  ShowState();
}

void VibroButtonView::ShowState() {
  if (_settingsService == nullptr || !image) return;
  const std::size_t index = _settingsService->IsVibration() ? 0 : 1;
  // A missing sprite leaves the image as it is rather than blank.
  if (index < vibroSprites.size()) image->SetSprite(vibroSprites[index]);
}

}  // namespace game
