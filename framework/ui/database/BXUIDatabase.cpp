/*
 * Turns the tree of groups, screens, buttons and toggles into three records of key names, and
 * registers the types of that tree with reflection. Generate walks the tree once for each record
 * and joins the names met on the way down into a path. It only reads the tree, so calling it again
 * on an unchanged database gives the same result.
 */
#include "framework/ui/database/BXUIDatabase.h"

#include "framework/core/keys/BXButton.h"
#include "framework/core/keys/BXScreen.h"
#include "framework/core/keys/BXToggle.h"

namespace brevix {

const platform::Registered BXToggleContainer::registration_ =
    platform::Reflect<BXToggleContainer>("BXToggleContainer").Base<BXTypeContainer>().Register();
const platform::Registered BXButtonContainer::registration_ = platform::Reflect<BXButtonContainer>("BXButtonContainer")
                                                                  .Base<BXTypeContainer>()
                                                                  .Field("buttonData", &BXButtonContainer::buttonData)
                                                                  .Register();
const platform::Registered BXScreenContainer::registration_ =
    platform::Reflect<BXScreenContainer>("BXScreenContainer")
        .Base<BXTypeContainer>()
        .Field("buttonContainers", &BXScreenContainer::buttonContainers)
        .Field("toggleContainers", &BXScreenContainer::toggleContainers)
        .Register();
const platform::Registered BXScreenGroupContainer::registration_ =
    platform::Reflect<BXScreenGroupContainer>("BXScreenGroupContainer")
        .Base<BXTypeContainer>()
        .Field("screenContainers", &BXScreenGroupContainer::screenContainers)
        .Register();
const platform::Registered BXUIDatabase::registration_ =
    platform::Reflect<BXUIDatabase>("BXUIDatabase")
        .Base<BXDatabase>()
        .Field("screenGroupsContainers", &BXUIDatabase::screenGroupsContainers)
        .Register();

namespace {

// Starts a record without properties. The three records differ at this point only in file name and
// key class.
BXGenerationData Record(std::string fileName, platform::TypeId keyClass) {
  BXGenerationData record;
  record.FileName = std::move(fileName);
  record.Usings = {"using Brevix.UI.Runtime;"};
  record.BXType = keyClass;
  return record;
}

}  // namespace

std::vector<BXGenerationData> BXUIDatabase::Generate() const {
  BXGenerationData screens = Record("BXScreens", platform::TypeOf<BXScreen>());
  for (const BXScreenGroupContainer& group : screenGroupsContainers) {
    for (const BXScreenContainer& screen : group.ScreenContainers()) {
      // The id is the key and the path is only its label: a screen "Main" with id "a1" in group
      // "Screens" gives a1 and "Screens/Main". Renaming the group changes the path of everything
      // below it, while the ids stay.
      screens.SetProperty(screen.Id(), group.Name() + "/" + screen.Name());
    }
  }

  BXGenerationData buttons = Record("BXButtons", platform::TypeOf<BXButton>());
  for (const BXScreenGroupContainer& group : screenGroupsContainers) {
    for (const BXScreenContainer& screen : group.ScreenContainers()) {
      for (const BXButtonContainer& button : screen.ButtonContainers()) {
        // Names repeat across screens, so the path carries the screen too: "Screens/Main/Back" and
        // "Screens/Shop/Back" stay apart.
        buttons.SetProperty(button.Id(), group.Name() + "/" + screen.Name() + "/" + button.Name());
      }
    }
  }

  BXGenerationData toggles = Record("BXToggles", platform::TypeOf<BXToggle>());
  for (const BXScreenGroupContainer& group : screenGroupsContainers) {
    for (const BXScreenContainer& screen : group.ScreenContainers()) {
      for (const BXToggleContainer& toggle : screen.ToggleContainers()) {
        toggles.SetProperty(toggle.Id(), group.Name() + "/" + screen.Name() + "/" + toggle.Name());
      }
    }
  }

  // The moves only fill the initializer list. Its elements are const, so the vector still copies
  // each record out of it.
  return {std::move(screens), std::move(buttons), std::move(toggles)};
}

}  // namespace brevix
