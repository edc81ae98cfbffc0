/*
 * Declares the screen service that views, graph tasks and game code share. Views register their
 * roots and rectangles and report when a show or close has ended; others send requests, subscribe
 * to events or ask for state. All of it works on the maps below, which have no locking, so calls
 * from several threads need outside synchronisation.
 */
#pragma once

#include <unordered_map>
#include <vector>

#include "framework/ui/database/BXUIDatabase.h"
#include "framework/ui/service/IBXUIService.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Object.h"

namespace brevix {

// The screen service, bound under IBXUIService. Events are raised
// synchronously before the operation returns; what a listener throws passes
// out of the operation, and the state change made before the raise stays.
class BXUIService final : public platform::Object, public IBXUIService {
 public:
  // Injected: keeps the UI database (none when no UI database was bound).
  void Init(BXUIDatabase* database);

  [[nodiscard]] bool IsLoaded(const BXScreen& screen) const override;

  BXUIEvent<const BXScreen&>& OnShowScreen() override { return _onShowScreen; }
  BXUIEvent<const BXScreen&>& OnCloseScreen() override { return _onCloseScreen; }
  BXUIEvent<const BXScreen&>& OnScreenShown() override { return _onScreenShown; }
  BXUIEvent<const BXScreen&>& OnScreenClosed() override { return _onScreenClosed; }
  BXUIEvent<const BXButton&>& OnButtonClick() override { return _onButtonClick; }
  BXUIEvent<const BXToggle&, bool>& OnToggleClick() override { return _onToggleClick; }

  void ShowScreen(const BXScreen& screen) override;
  void CloseScreen(const BXScreen& screen) override;
  [[nodiscard]] BXScreenState GetScreenState(const BXScreen& screen) const override;

  [[nodiscard]] platform::GameObject* GetScreenRootGO(const BXScreen& screen) const override;
  [[nodiscard]] platform::ui::RectTransform* GetButton(const BXButton& button, int id) const override;

  void Register(const BXScreen& screen, platform::GameObject* root) override;
  void Register(const BXButton& button, platform::ui::RectTransform* rect) override;
  void Unregister(const BXScreen& screen) override;
  void Unregister(const BXButton& button, platform::ui::RectTransform* rect) override;

  void ScreenShownCallback(const BXScreen& screen) override;
  void ScreenClosedCallback(const BXScreen& screen) override;
  void ButtonClickCallback(const BXButton& button) override;
  void ToggleClickCallback(const BXToggle& toggle, bool value) override;

 protected:
  // Keeps "no entry" apart from "entry without data", a difference the GetButtonData template in
  // the interface depends on.
  [[nodiscard]] ButtonDataLookup FindButtonData(const BXButton& button) const override;

 private:
  // The sources belong to the service and are handed out by reference, so a reference from an
  // accessor must not be used after the service is destroyed.
  BXUIEventSource<const BXScreen&> _onShowScreen;
  BXUIEventSource<const BXScreen&> _onCloseScreen;
  BXUIEventSource<const BXScreen&> _onScreenShown;
  BXUIEventSource<const BXScreen&> _onScreenClosed;
  BXUIEventSource<const BXButton&> _onButtonClick;
  BXUIEventSource<const BXToggle&, bool> _onToggleClick;

  // Register and Unregister change this map and the root map together, but the callbacks add a
  // state alone. A screen can therefore have a state and no root.
  std::unordered_map<BXScreen, BXScreenState> _screenStates;
  std::unordered_map<BXScreen, platform::ObjRef<platform::GameObject>> _screenRootGameObjects;
  // A rectangle's index in its list is the position GetButton takes. Unregister removes a list
  // with its last rectangle, so no empty list stays behind.
  std::unordered_map<BXButton, std::vector<platform::ObjRef<platform::ui::RectTransform>>> _buttonsMap;
  // Set by the first screen registration; registering a button leaves it alone.
  bool _isLoaded = false;
  // Not owned. While it is null, FindButtonData reports every button as not found.
  BXUIDatabase* _database = nullptr;

  static const platform::Registered registration_;
};

}  // namespace brevix
