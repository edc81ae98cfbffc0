#include "game/data/generated/AnimatorHashStrings.h"

#include "game/data/AnimatorParameterHash.h"

namespace game {

// A table edited by hand that drifts from the names fails the build here.
#define GAME_CHECK_ANIMATOR_HASH(field) \
  static_assert(AnimatorHashStrings::field == AnimatorParameterHash(#field), #field " is not the hash of its name")

GAME_CHECK_ANIMATOR_HASH(BuildingStage_f);
GAME_CHECK_ANIMATOR_HASH(FastBuild_t);
GAME_CHECK_ANIMATOR_HASH(Throw_Money_t);
GAME_CHECK_ANIMATOR_HASH(Destroy_t);
GAME_CHECK_ANIMATOR_HASH(MoveSpeed);
GAME_CHECK_ANIMATOR_HASH(SideOffset);
GAME_CHECK_ANIMATOR_HASH(IsFlying);
GAME_CHECK_ANIMATOR_HASH(IsWin);
GAME_CHECK_ANIMATOR_HASH(IsDie);
GAME_CHECK_ANIMATOR_HASH(IsCrafting);
GAME_CHECK_ANIMATOR_HASH(Hit_t);
GAME_CHECK_ANIMATOR_HASH(Rise_t);
GAME_CHECK_ANIMATOR_HASH(Wind_t);

#undef GAME_CHECK_ANIMATOR_HASH

}  // namespace game
