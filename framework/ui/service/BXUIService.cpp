/*
 * Keeps screen states, screen roots and button rectangles in maps by key, and tells listeners
 * about requests and reports. A screen is registered first; ShowScreen or CloseScreen then records
 * the request and raises an event, and the view answers through ScreenShownCallback or
 * ScreenClosedCallback, which record the end state and raise another. Clicks are passed on without
 * being stored. Button data is not kept here but looked up in the injected database on each call.
 */
#include "framework/ui/service/BXUIService.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace brevix {

const platform::Registered IBXUIService::registration_ =
    platform::Reflect<IBXUIService>("IBXUIService").Base<IBXService>().Register();
const platform::Registered BXUIService::registration_ = platform::Reflect<BXUIService>("BXUIService")
                                                            .Base<IBXUIService>()
                                                            .InjectMethod("Init", &BXUIService::Init)
                                                            .Register();

void BXUIService::Init(BXUIDatabase* database) { _database = database; }

bool BXUIService::IsLoaded(const BXScreen& screen) const {
  // A None key asks about the service as a whole. The flag is not cleared by Unregister, so this
  // stays true after the last screen has gone.
  if (screen.IsNone()) return _isLoaded;
  if (!_isLoaded) return false;
  auto root = _screenRootGameObjects.find(screen);
  return root != _screenRootGameObjects.end() && root->second.Get() != nullptr;
}

void BXUIService::ShowScreen(const BXScreen& screen) {
  if (screen.IsNone()) return;
  auto state = _screenStates.find(screen);
  // Unlike the callbacks, a request makes no entry: for an unregistered screen nothing changes and
  // no event is raised.
  if (state == _screenStates.end()) return;
  // The state is written before the raise, so a listener that calls GetScreenState already sees
  // Showing. The iterator is not used afterwards, since a listener may unregister the screen.
  state->second = BXScreenState::Showing;
  _onShowScreen.Raise(screen);
}

void BXUIService::CloseScreen(const BXScreen& screen) {
  if (screen.IsNone()) return;
  auto state = _screenStates.find(screen);
  if (state == _screenStates.end()) return;
  state->second = BXScreenState::Closing;
  _onCloseScreen.Raise(screen);
}

BXScreenState BXUIService::GetScreenState(const BXScreen& screen) const {
  auto state = _screenStates.find(screen);
  return state == _screenStates.end() ? BXScreenState::Closed : state->second;
}

IBXUIService::ButtonDataLookup BXUIService::FindButtonData(const BXButton& button) const {
  if (_database == nullptr) return {};
  for (const BXScreenGroupContainer& group : _database->ScreenGroupsContainers()) {
    for (const BXScreenContainer& screen : group.ScreenContainers()) {
      for (const BXButtonContainer& entry : screen.ButtonContainers()) {
        // The first match in database order wins. An entry without data still counts as found,
        // which makes GetButtonData return null instead of a new empty object.
        if (entry.Id() == button.Id()) return {true, entry.ButtonData()};
      }
    }
  }
  return {};
}

platform::GameObject* BXUIService::GetScreenRootGO(const BXScreen& screen) const {
  auto root = _screenRootGameObjects.find(screen);
  return root == _screenRootGameObjects.end() ? nullptr : root->second.Get();
}

platform::ui::RectTransform* BXUIService::GetButton(const BXButton& button, int id) const {
  auto entry = _buttonsMap.find(button);
  if (entry == _buttonsMap.end()) return nullptr;
  const auto& rects = entry->second;
  // With two rectangles, positions 0 and 1 are valid and 2 throws. A button without an entry has
  // already returned null, whatever the position.
  if (id < 0 || static_cast<std::size_t>(id) >= rects.size()) {
    throw std::out_of_range("Button position " + std::to_string(id) + " is outside the button's " +
                            std::to_string(rects.size()) + " registered rectangles");
  }
  return rects[static_cast<std::size_t>(id)].Get();
}

void BXUIService::Register(const BXScreen& screen, platform::GameObject* root) {
  _isLoaded = true;
  // Registering again resets the state to Closed and replaces the root, without raising
  // OnScreenClosed.
  _screenStates[screen] = BXScreenState::Closed;
  _screenRootGameObjects[screen] = platform::ObjRef<platform::GameObject>(root);
}

void BXUIService::Register(const BXButton& button, platform::ui::RectTransform* rect) {
  _buttonsMap[button].emplace_back(rect);
}

void BXUIService::Unregister(const BXScreen& screen) {
  _screenStates.erase(screen);
  _screenRootGameObjects.erase(screen);
}

void BXUIService::Unregister(const BXButton& button, platform::ui::RectTransform* rect) {
  auto entry = _buttonsMap.find(button);
  if (entry == _buttonsMap.end()) return;
  // Only the rectangle asked for goes: another view's registration under the
  // same key must survive, so a list of one is not dropped for a stranger.
  auto& rects = entry->second;
  auto found = std::find_if(rects.begin(), rects.end(), [rect](const auto& kept) { return kept.Get() == rect; });
  if (found == rects.end()) return;
  // Later rectangles move down by one: after removing A from A, B, C, position 0 is B. Callers
  // must not hold on to positions across this call.
  rects.erase(found);
  // Without this, GetButton would find an empty list and throw for position 0 instead of returning
  // null.
  if (rects.empty()) _buttonsMap.erase(entry);
}

void BXUIService::ScreenShownCallback(const BXScreen& screen) {
  if (screen.IsNone()) return;
  // The index operator adds a missing entry, so a screen reported here has a state even without a
  // root object.
  _screenStates[screen] = BXScreenState::Shown;
  _onScreenShown.Raise(screen);
}

void BXUIService::ScreenClosedCallback(const BXScreen& screen) {
  if (screen.IsNone()) return;
  _screenStates[screen] = BXScreenState::Closed;
  _onScreenClosed.Raise(screen);
}

void BXUIService::ButtonClickCallback(const BXButton& button) {
  if (button.IsNone()) return;
  _onButtonClick.Raise(button);
}

void BXUIService::ToggleClickCallback(const BXToggle& toggle, bool value) {
  if (toggle.IsNone()) return;
  _onToggleClick.Raise(toggle, value);
}

}  // namespace brevix
