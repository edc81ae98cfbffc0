/*
 * Connects a button control with the screen service under a key. Injection stores the service and
 * registers the object's rectangle, PreInit finds the control and Init subscribes to its clicks.
 * OnControlClicked then passes each click to the service and after it to the ButtonClick hook,
 * until OnDestroyed ends both the registration and the subscription.
 */
#include "framework/ui/views/ButtonView.h"

#include <stdexcept>

#include "platform/core/GameObject.h"

namespace brevix {

const platform::Registered ButtonView::registration_ =
    platform::Reflect<ButtonView>("ButtonView")
        .Base<BXView>()
        .Field("button", &ButtonView::button)
        .InjectMethod("InitializeButtonInternal", &ButtonView::InitializeButtonInternal)
        .Register();

void ButtonView::InitializeButtonInternal(IBXUIService* uiController) {
  if (_uiService || uiController == nullptr) return;
  if (dynamic_cast<platform::Object*>(uiController) == nullptr) {
    throw std::invalid_argument("The screen service given to a button view is not an engine object");
  }
  _uiService = uiController;
  _registeredRect = GetGameObject().GetBehaviour<platform::ui::RectTransform>();
  uiController->Register(button, _registeredRect.Get());
}

void ButtonView::PreInit() { _button = GetGameObject().GetBehaviour<platform::ui::Button>(); }

void ButtonView::Init() {
  if (platform::ui::Button* control = _button.Get()) {
    _clickSubscription = control->OnClick().Subscribe([this] { OnControlClicked(); });
  }
}

void ButtonView::OnControlClicked() {
  // The service is looked up at each click; if it is gone, ButtonClick still runs.
  if (IBXUIService* service = _uiService.Get()) service->ButtonClickCallback(button);
  ButtonClick();
}

void ButtonView::OnDestroyed() {
  if (IBXUIService* service = _uiService.Get()) service->Unregister(button, _registeredRect.Get());
  _clickSubscription.Reset();
}

}  // namespace brevix
