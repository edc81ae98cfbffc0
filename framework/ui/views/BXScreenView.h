#pragma once

#include <cstdint>

#include "framework/core/context/BXView.h"
#include "framework/core/keys/BXScreen.h"
#include "framework/ui/service/IBXUIService.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Signal.h"
#include "platform/core/Task.h"
#include "platform/ui/Canvas.h"

namespace brevix {

// Base of the views that show one screen. Its scene object carries a canvas
// and a canvas group. When injected it registers its screen with the screen
// service (the screen becomes Closed) and listens to the service's four
// screen events, calling the matching hook for events of its own screen.
//
// A view reports a show or close when it has ended (ReportShown /
// ReportClosed); the report comes back through OnScreenShown /
// OnScreenClosed, so those hooks must not report again. A report made while
// the request's own event is still being raised waits for the next
// main-loop turn, so every listener sees the request before its end; a
// report overtaken meanwhile by a newer request is dropped.
class BXScreenView : public BXView {
 public:
  [[nodiscard]] platform::ui::Canvas* Canvas() const { return _canvas.Get(); }
  [[nodiscard]] const BXScreen& Screen() const { return _screen; }

  // Injected before Init: registers the screen and subscribes, once; later calls do nothing.
  void InitializeScreenInternal(IBXUIService* uiController);

  // Requests to the service for this view's screen.
  void ShowScreen();
  void CloseScreen();
  void ScreenShownCallback();
  void ScreenClosedCallback();

 protected:
  BXScreenView() = default;

  void OnCreated() override;
  void OnDestroyed() override;

  // The service's state of this screen; Closed before the view is injected.
  [[nodiscard]] BXScreenState State() const;
  // The service this view registered with, while it lives.
  [[nodiscard]] IBXUIService* UIService() const { return _uiServiceInternal.Get(); }

  // Reports the end of a show or close for the latest request; see above.
  void ReportShown();
  void ReportClosed();
  // Number of the latest show or close request of this screen; a run begun
  // for an older number has been superseded.
  [[nodiscard]] std::uint64_t LatestRequest() const { return _request; }

  virtual void OnShowScreen() = 0;
  virtual void OnScreenShown() = 0;
  virtual void OnCloseScreen() = 0;
  virtual void OnScreenClosed() = 0;

 private:
  void OnRequest(void (BXScreenView::*hook)());
  void Report(bool shown);
  platform::Task<> ReportNextTurn(bool shown, std::uint64_t request);

  BXScreen _screen;
  platform::ObjRef<platform::ui::Canvas> _canvas;
  platform::ObjRef<IBXUIService> _uiServiceInternal;

  std::uint64_t _request = 0;
  int _raisingRequest = 0;  // depth of request events being handled right now

  platform::Subscription _showScreenSubscription;
  platform::Subscription _closeScreenSubscription;
  platform::Subscription _screenShownSubscription;
  platform::Subscription _screenClosedSubscription;

  static const platform::Registered registration_;
};

}  // namespace brevix
