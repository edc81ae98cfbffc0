#pragma once

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace game {

// The platform the program was built for, where an outside service wants to know it.
[[nodiscard]] constexpr bool IsRunningOnIOS() {
#if defined(__APPLE__) && TARGET_OS_IOS
  return true;
#else
  return false;
#endif
}

}  // namespace game
