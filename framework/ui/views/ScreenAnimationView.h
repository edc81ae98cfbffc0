#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/injection/BXEngineModule.h"
#include "framework/ui/animations/IBXScreenAnimation.h"
#include "framework/ui/views/BXScreenView.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Task.h"
#include "platform/ui/CanvasGroup.h"

namespace brevix {

// A screen shown and closed through lists of animations. A show makes the
// group opaque, plays the show animations when the screen was hidden (not
// interactable), then makes it usable and reports it shown; a close makes the
// group unusable at once, plays the close animations when it is not already
// transparent, then makes it transparent and reports it closed. Each list
// first resets the other one, so a running opposite effect ends. An effect
// whose object is destroyed counts as ended.
//
// Show and close run on over later frames. A newer request supersedes a
// running one: the older run stops after its animations and leaves the group
// to the newer one, so a close during a show cannot end up invisible yet
// catching touches, nor a show during a close visible-looking yet hidden.
// An error thrown by an animation ends that run where it stands and is
// reported to the engine.
//
// The animations play on the tween engine bound in the screen's container;
// without one, tween animations fail (reported as above) and curve animations
// run on the unscaled frame time.
class ScreenAnimationView : public BXScreenView {
 protected:
  void PreInit() override;
  void Init() override;

  void OnShowScreen() override;
  void OnScreenShown() override {}
  void OnCloseScreen() override;
  void OnScreenClosed() override {}

  // Resets the close animations, then plays every show animation at once and waits for all.
  virtual platform::Task<> OnShowAnimation();
  // Resets the show animations, then plays every close animation at once and waits for all.
  virtual platform::Task<> OnCloseAnimation();

  [[nodiscard]] platform::ui::CanvasGroup* CanvasGroup() const { return _canvasGroup.Get(); }

  bool hideByDefault = true;
  std::vector<platform::ObjRef<IBXScreenAnimation>> showAnimations;
  std::vector<platform::ObjRef<IBXScreenAnimation>> closeAnimations;

 private:
  platform::Task<> RunShow(std::uint64_t request);
  platform::Task<> RunClose(std::uint64_t request);
  void Start(platform::Task<> run);
  [[nodiscard]] platform::Task<> PlayAnimations(std::vector<platform::ObjRef<IBXScreenAnimation>> reset,
                                                std::vector<platform::ObjRef<IBXScreenAnimation>> play);

  platform::ObjRef<platform::ui::CanvasGroup> _canvasGroup;
  BXEngineModule<platform::Tweens>* tweens_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace brevix
