/*
 * Passes the value changes of a toggle control on to the screen service. The two injected setters
 * each store a service reference once Keep has checked it, PreInit finds the control and Init
 * subscribes to it. Each change goes first to the callbacks service and then to the ToggleClick
 * hook.
 */
#include "framework/ui/views/ToggleView.h"

#include <stdexcept>

#include "platform/core/GameObject.h"

namespace brevix {

const platform::Registered ToggleView::registration_ = platform::Reflect<ToggleView>("ToggleView")
                                                           .Base<BXView>()
                                                           .Field("toggle", &ToggleView::toggle)
                                                           .InjectProperty("uiService", &ToggleView::SetUiService)
                                                           .InjectProperty("uiCallbacks", &ToggleView::SetUiCallbacks)
                                                           .Register();

namespace {

// Null is accepted and gives an empty reference. A service of the wrong kind throws before the
// setter assigns, so the setter's earlier reference stays in place.
platform::ObjRef<IBXUIService> Keep(IBXUIService* service) {
  if (service != nullptr && dynamic_cast<platform::Object*>(service) == nullptr) {
    throw std::invalid_argument("The screen service given to a toggle view is not an engine object");
  }
  return platform::ObjRef<IBXUIService>(service);
}

}  // namespace

void ToggleView::SetUiService(IBXUIService* service) { _uiService = Keep(service); }

void ToggleView::SetUiCallbacks(IBXUIService* callbacks) { _uiCallbacks = Keep(callbacks); }

void ToggleView::PreInit() { _toggle = GetGameObject().GetBehaviour<platform::ui::Toggle>(); }

void ToggleView::Init() {
  if (platform::ui::Toggle* control = _toggle.Get()) {
    _valueSubscription = control->OnValueChanged().Subscribe([this](bool value) { OnValueChanged(value); });
  }
}

void ToggleView::OnValueChanged(bool value) {
  // The change goes to _uiCallbacks alone; _uiService is only kept for subclasses. Without a
  // callbacks service, ToggleClick still runs.
  if (IBXUIService* service = _uiCallbacks.Get()) service->ToggleClickCallback(toggle, value);
  ToggleClick(value);
}

void ToggleView::OnDestroyed() { _valueSubscription.Reset(); }

}  // namespace brevix
