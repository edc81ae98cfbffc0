#pragma once

#include "framework/core/context/BXView.h"
#include "framework/core/keys/BXToggle.h"
#include "framework/ui/service/IBXUIService.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Signal.h"
#include "platform/ui/Toggle.h"

namespace brevix {

// Turns the value changes of the toggle control on its object into the
// screen service's OnToggleClick for its key (with the new value), then runs
// ToggleClick. Toggles are not registered with the service. Subclasses
// overriding PreInit, Init or OnDestroyed call this class's version.
class ToggleView : public BXView {
 public:
  // Injected properties.
  void SetUiService(IBXUIService* service);
  void SetUiCallbacks(IBXUIService* callbacks);

  [[nodiscard]] const BXToggle& Toggle() const { return toggle; }

 protected:
  void PreInit() override;
  void Init() override;
  void OnDestroyed() override;

  // Runs after the service's event on every change, with the new value.
  virtual void ToggleClick(bool value) { (void)value; }

  [[nodiscard]] IBXUIService* uiService() const { return _uiService.Get(); }
  // Receives the toggle reports.
  [[nodiscard]] IBXUIService* uiCallbacks() const { return _uiCallbacks.Get(); }
  [[nodiscard]] platform::ui::Toggle* ToggleControl() const { return _toggle.Get(); }

  BXToggle toggle;

 private:
  void OnValueChanged(bool value);

  platform::ObjRef<IBXUIService> _uiService;
  platform::ObjRef<IBXUIService> _uiCallbacks;
  platform::ObjRef<platform::ui::Toggle> _toggle;
  platform::Subscription _valueSubscription;

  static const platform::Registered registration_;
};

}  // namespace brevix
