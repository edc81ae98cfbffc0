#pragma once

namespace game {

// The animator parameters the code sets, each the signed CRC-32 of its own name
// (AnimatorParameterHash). Generated; IsFlying, IsWin and IsDie are set by no code.
class AnimatorHashStrings {
 public:
  AnimatorHashStrings() = delete;

  static constexpr int BuildingStage_f = -1410368241;
  static constexpr int FastBuild_t = -1034461293;
  static constexpr int Throw_Money_t = -1315947936;
  static constexpr int Destroy_t = 1634967168;
  static constexpr int MoveSpeed = 526065662;
  static constexpr int SideOffset = 589480324;
  static constexpr int IsFlying = 1915359823;
  static constexpr int IsWin = -1651677485;
  static constexpr int IsDie = 339714674;
  static constexpr int IsCrafting = -892889948;
  static constexpr int Hit_t = -784570322;
  static constexpr int Rise_t = 964423524;
  static constexpr int Wind_t = -905471070;
};

}  // namespace game
