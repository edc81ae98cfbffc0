/*
 * Registers the area names for lookup by EnumNames and turns an area back into the same text.
 */
#include "platform/navigation/NavigationArea.h"

#include "platform/assets/EnumNames.h"

namespace platform::navigation {

namespace {
const Registered kAreaNames = EnumNames::Instance().Register<NavigationArea>(
    {{"Walkable", NavigationArea::Walkable}, {"NotWalkable", NavigationArea::NotWalkable}});
}  // namespace

std::string_view ToString(NavigationArea area) {
  switch (area) {
    case NavigationArea::Walkable: return "Walkable";
    case NavigationArea::NotWalkable: return "NotWalkable";
  }
  // Reached by a value outside the enum, such as one cast from an integer.
  return "?";
}

}  // namespace platform::navigation
