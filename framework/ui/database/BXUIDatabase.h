#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/core/keys/BXDatabase.h"
#include "framework/core/keys/BXTypeContainer.h"
#include "framework/ui/database/BXButtonData.h"
#include "platform/core/ObjRef.h"

namespace brevix {

// A toggle entry of a screen.
class BXToggleContainer final : public BXTypeContainer {
 public:
  BXToggleContainer() = default;
  BXToggleContainer(std::string name, std::string id) : BXTypeContainer(std::move(name), std::move(id)) {}

 private:
  static const platform::Registered registration_;
};

// A button entry of a screen, with the game's optional data for it.
class BXButtonContainer final : public BXTypeContainer {
 public:
  BXButtonContainer() = default;
  BXButtonContainer(std::string name, std::string id, BXButtonData* buttonData = nullptr)
      : BXTypeContainer(std::move(name), std::move(id)), buttonData(buttonData) {}

  // None when the entry has no data or its asset is gone.
  [[nodiscard]] BXButtonData* ButtonData() const { return buttonData.Get(); }

 private:
  platform::ObjRef<BXButtonData> buttonData;

  static const platform::Registered registration_;
};

// A screen entry with its buttons and toggles.
class BXScreenContainer final : public BXTypeContainer {
 public:
  BXScreenContainer() = default;
  BXScreenContainer(std::string name, std::string id, std::vector<BXButtonContainer> buttons = {},
                    std::vector<BXToggleContainer> toggles = {})
      : BXTypeContainer(std::move(name), std::move(id)),
        buttonContainers(std::move(buttons)),
        toggleContainers(std::move(toggles)) {}

  [[nodiscard]] const std::vector<BXButtonContainer>& ButtonContainers() const { return buttonContainers; }
  [[nodiscard]] const std::vector<BXToggleContainer>& ToggleContainers() const { return toggleContainers; }

 private:
  std::vector<BXButtonContainer> buttonContainers;
  std::vector<BXToggleContainer> toggleContainers;

  static const platform::Registered registration_;
};

// A group of screens ("Screens").
class BXScreenGroupContainer final : public BXTypeContainer {
 public:
  BXScreenGroupContainer() = default;
  BXScreenGroupContainer(std::string name, std::string id, std::vector<BXScreenContainer> screens = {})
      : BXTypeContainer(std::move(name), std::move(id)), screenContainers(std::move(screens)) {}

  [[nodiscard]] const std::vector<BXScreenContainer>& ScreenContainers() const { return screenContainers; }

 private:
  std::vector<BXScreenContainer> screenContainers;

  static const platform::Registered registration_;
};

// The screens of the game by group, with their buttons and toggles: where the
// screen, button and toggle keys come from.
class BXUIDatabase final : public BXDatabase {
 public:
  // Where the editor offers to create one.
  static constexpr std::string_view CreateMenuEntry = "Brevix/UI Database";

  BXUIDatabase() = default;
  explicit BXUIDatabase(std::vector<BXScreenGroupContainer> groups) : screenGroupsContainers(std::move(groups)) {}

  [[nodiscard]] std::string Title() const override { return "UI"; }
  // "BXScreens" (screen id to "Group/Screen"), "BXButtons" and "BXToggles"
  // (element id to "Group/Screen/Element"), in that order.
  [[nodiscard]] std::vector<BXGenerationData> Generate() const override;

  [[nodiscard]] const std::vector<BXScreenGroupContainer>& ScreenGroupsContainers() const {
    return screenGroupsContainers;
  }

 private:
  std::vector<BXScreenGroupContainer> screenGroupsContainers;

  static const platform::Registered registration_;
};

}  // namespace brevix
