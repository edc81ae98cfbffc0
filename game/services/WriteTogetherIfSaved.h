#pragma once

#include <concepts>
#include <utility>

#include "game/services/SaveService.h"

namespace game {

// Runs `writes` as one commit of the save service, so a crash between them
// saves none of them; a holder made without a save service just runs them.
template <std::invocable Writes>
void WriteTogetherIfSaved(SaveService* save, Writes&& writes) {
  if (save != nullptr) {
    save->WriteTogether(std::forward<Writes>(writes));
  } else {
    std::forward<Writes>(writes)();
  }
}

}  // namespace game
