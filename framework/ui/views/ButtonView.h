#pragma once

#include "framework/core/context/BXView.h"
#include "framework/core/keys/BXButton.h"
#include "framework/ui/service/IBXUIService.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Signal.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace brevix {

// Turns the clicks of the button control on its object into the screen
// service's OnButtonClick for its key, then runs ButtonClick. When injected
// it registers its rectangle under the key; when destroyed it unregisters
// that rectangle (and only it). Subclasses overriding PreInit, Init or
// OnDestroyed call this class's version.
class ButtonView : public BXView {
 public:
  // Injected before Init: keeps the service and registers the rectangle, once; later calls do nothing.
  void InitializeButtonInternal(IBXUIService* uiController);

  [[nodiscard]] const BXButton& Button() const { return button; }

 protected:
  void PreInit() override;
  void Init() override;
  void OnDestroyed() override;

  // Runs after the service's event on every click. Overrides call this first.
  virtual void ButtonClick() {}

  [[nodiscard]] IBXUIService* uiService() const { return _uiService.Get(); }
  [[nodiscard]] platform::ui::Button* ButtonControl() const { return _button.Get(); }

  BXButton button;

 private:
  void OnControlClicked();

  platform::ObjRef<IBXUIService> _uiService;
  platform::ObjRef<platform::ui::Button> _button;
  // The rectangle registered with the service, unregistered with it.
  platform::ObjRef<platform::ui::RectTransform> _registeredRect;
  platform::Subscription _clickSubscription;

  static const platform::Registered registration_;
};

}  // namespace brevix
