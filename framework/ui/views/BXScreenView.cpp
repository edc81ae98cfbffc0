/*
 * Links one screen's view with the screen service in both directions. Injection registers the
 * screen and subscribes to four events. Show and close requests pass through OnRequest, which
 * numbers them and marks them as being handled while the subclass's hook runs. The subclass
 * answers with ReportShown or ReportClosed, and Report passes that on to the service at once or,
 * while a request is still being handled, through ReportNextTurn.
 */
#include "framework/ui/views/BXScreenView.h"

#include <stdexcept>

#include "platform/core/GameObject.h"

namespace brevix {

const platform::Registered BXScreenView::registration_ =
    platform::Reflect<BXScreenView>("BXScreenView")
        .Base<BXView>()
        .Field("_screen", &BXScreenView::_screen)
        .InjectMethod("InitializeScreenInternal", &BXScreenView::InitializeScreenInternal)
        .Register();

void BXScreenView::OnCreated() {
  _canvas = GetGameObject().GetBehaviour<platform::ui::Canvas>();
  BXView::OnCreated();
}

void BXScreenView::InitializeScreenInternal(IBXUIService* uiController) {
  if (_uiServiceInternal || uiController == nullptr) return;
  // The check comes before anything is stored, so a refused service leaves the view uninjected and
  // unregistered.
  if (dynamic_cast<platform::Object*>(uiController) == nullptr) {
    throw std::invalid_argument("The screen service given to a screen view is not an engine object");
  }
  _uiServiceInternal = uiController;
  uiController->Register(_screen, &GetGameObject());

  // The events carry a screen as argument, so each handler filters by this view's key. End events
  // call their hook directly and leave the request number alone.
  auto ifOwnScreen = [this](void (BXScreenView::*hook)()) {
    return [this, hook](const BXScreen& screen) {
      if (screen == _screen) (this->*hook)();
    };
  };
  auto ifOwnRequest = [this](void (BXScreenView::*hook)()) {
    return [this, hook](const BXScreen& screen) {
      if (screen == _screen) OnRequest(hook);
    };
  };
  _showScreenSubscription = uiController->OnShowScreen().Subscribe(ifOwnRequest(&BXScreenView::OnShowScreen));
  _closeScreenSubscription = uiController->OnCloseScreen().Subscribe(ifOwnRequest(&BXScreenView::OnCloseScreen));
  _screenShownSubscription = uiController->OnScreenShown().Subscribe(ifOwnScreen(&BXScreenView::OnScreenShown));
  _screenClosedSubscription = uiController->OnScreenClosed().Subscribe(ifOwnScreen(&BXScreenView::OnScreenClosed));
}

void BXScreenView::OnRequest(void (BXScreenView::*hook)()) {
  // Raised before the hook runs, so a hook that reads LatestRequest gets the number of its own
  // request.
  ++_request;
  // A depth and not a flag, because a hook may raise another request for the same screen: the
  // count goes 1, 2, 1, and the outer request still counts as being handled. The destructor lowers
  // it even when the hook throws.
  struct Depth {
    int& depth;
    explicit Depth(int& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;
  } depth(_raisingRequest);
  (this->*hook)();
}

void BXScreenView::ReportShown() { Report(true); }

void BXScreenView::ReportClosed() { Report(false); }

void BXScreenView::Report(bool shown) {
  if (_raisingRequest > 0) {
    ReportNextTurn(shown, _request).Forget();
  } else if (shown) {
    ScreenShownCallback();
  } else {
    ScreenClosedCallback();
  }
}

platform::Task<> BXScreenView::ReportNextTurn(bool shown, std::uint64_t request) {
  co_await platform::BindOwner(*this);
  co_await platform::NextFrame();
  // A report made for request 4 is dropped here if request 5 arrived during the wait.
  if (request != _request) co_return;
  if (shown) {
    ScreenShownCallback();
  } else {
    ScreenClosedCallback();
  }
}

void BXScreenView::OnDestroyed() {
  if (IBXUIService* service = _uiServiceInternal.Get()) service->Unregister(_screen);
  _showScreenSubscription.Reset();
  _closeScreenSubscription.Reset();
  _screenShownSubscription.Reset();
  _screenClosedSubscription.Reset();
}

void BXScreenView::ShowScreen() {
  if (IBXUIService* service = _uiServiceInternal.Get()) service->ShowScreen(_screen);
}

void BXScreenView::CloseScreen() {
  if (IBXUIService* service = _uiServiceInternal.Get()) service->CloseScreen(_screen);
}

void BXScreenView::ScreenShownCallback() {
  if (IBXUIService* service = _uiServiceInternal.Get()) service->ScreenShownCallback(_screen);
}

void BXScreenView::ScreenClosedCallback() {
  if (IBXUIService* service = _uiServiceInternal.Get()) service->ScreenClosedCallback(_screen);
}

BXScreenState BXScreenView::State() const {
  const IBXUIService* service = _uiServiceInternal.Get();
  return service == nullptr ? BXScreenState::Closed : service->GetScreenState(_screen);
}

}  // namespace brevix
