#pragma once

#include <memory>
#include <type_traits>

#include "framework/core/injection/IBXInjectable.h"
#include "framework/core/keys/BXButton.h"
#include "framework/core/keys/BXScreen.h"
#include "framework/core/keys/BXToggle.h"
#include "framework/ui/database/BXButtonData.h"
#include "framework/ui/service/BXScreenState.h"
#include "framework/ui/service/BXUIEvent.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace brevix {

// The screen manager: the state and root object of every registered screen,
// the control rectangles registered under each button key, and six events.
// It draws nothing; screen views turn its events into visibility and report
// back when a show or close has ended. None keys are ignored by the requests
// and callbacks; keys compare by id.
class IBXUIService : public virtual IBXService {
 public:
  // With a None key: whether any screen was ever registered. Otherwise also
  // that the screen is registered and its root object still exists.
  [[nodiscard]] virtual bool IsLoaded(const BXScreen& screen) const = 0;

  // A show was requested (the state is Showing).
  virtual BXUIEvent<const BXScreen&>& OnShowScreen() = 0;
  // A close was requested (the state is Closing).
  virtual BXUIEvent<const BXScreen&>& OnCloseScreen() = 0;
  // A view reported its screen shown (the state is Shown).
  virtual BXUIEvent<const BXScreen&>& OnScreenShown() = 0;
  // A view reported its screen closed (the state is Closed).
  virtual BXUIEvent<const BXScreen&>& OnScreenClosed() = 0;
  virtual BXUIEvent<const BXButton&>& OnButtonClick() = 0;
  // With the toggle's new value.
  virtual BXUIEvent<const BXToggle&, bool>& OnToggleClick() = 0;

  // A registered screen becomes Showing, whatever its state, and OnShowScreen is raised.
  virtual void ShowScreen(const BXScreen& screen) = 0;
  // A registered screen becomes Closing, whatever its state, and OnCloseScreen is raised.
  virtual void CloseScreen(const BXScreen& screen) = 0;
  // Closed for a screen without an entry.
  [[nodiscard]] virtual BXScreenState GetScreenState(const BXScreen& screen) const = 0;

  // The data of the first button entry of the UI database with the button's
  // id when it is a T, else none; a button the database lacks (or no
  // database) gives a new empty T on every call. Data found in the database
  // is the database's own and lives as long as it.
  template <class T>
  requires std::is_base_of_v<BXButtonData, T>
  [[nodiscard]] std::shared_ptr<T> GetButtonData(const BXButton& button) const {
    const ButtonDataLookup lookup = FindButtonData(button);
    if (!lookup.found) return std::make_shared<T>();
    T* data = dynamic_cast<T*>(lookup.data);
    if (data == nullptr) return nullptr;
    return std::shared_ptr<T>(std::shared_ptr<void>(), data);
  }

  // None when the screen has no entry or its root object is gone.
  [[nodiscard]] virtual platform::GameObject* GetScreenRootGO(const BXScreen& screen) const = 0;
  // The rectangle at position `id` of the button's list (none when the button
  // has no entry, or the rectangle is gone); throws std::out_of_range for a
  // position outside the list.
  [[nodiscard]] virtual platform::ui::RectTransform* GetButton(const BXButton& button, int id) const = 0;

  // The screen becomes Closed (also when registered before) and `root` its root object.
  virtual void Register(const BXScreen& screen, platform::GameObject* root) = 0;
  // Appends the rectangle to the button's list; a rectangle may be there more than once.
  virtual void Register(const BXButton& button, platform::ui::RectTransform* rect) = 0;
  virtual void Unregister(const BXScreen& screen) = 0;
  // Removes the first occurrence of the rectangle, and the button's entry with its last rectangle.
  virtual void Unregister(const BXButton& button, platform::ui::RectTransform* rect) = 0;

  // The screen becomes Shown (an entry is made when missing) and OnScreenShown is raised.
  virtual void ScreenShownCallback(const BXScreen& screen) = 0;
  // The screen becomes Closed (an entry is made when missing) and OnScreenClosed is raised.
  virtual void ScreenClosedCallback(const BXScreen& screen) = 0;
  virtual void ButtonClickCallback(const BXButton& button) = 0;
  virtual void ToggleClickCallback(const BXToggle& toggle, bool value) = 0;

 protected:
  struct ButtonDataLookup {
    bool found = false;            // the database has an entry with the button's id
    BXButtonData* data = nullptr;  // that entry's data, if any
  };
  [[nodiscard]] virtual ButtonDataLookup FindButtonData(const BXButton& button) const = 0;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
