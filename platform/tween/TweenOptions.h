#pragma once

namespace platform {

// What a tween does after each of its loops.
enum class LoopType {
  Restart,  // jumps back to the start value
  Yoyo,     // plays back to the start value, then forward again
};

// How a rotation tween turns.
enum class RotateMode {
  Fast,           // the shortest way to the end rotation; never beyond 360 degrees
  FastBeyond360,  // each Euler angle runs from its start to the given end, however far
};

// Which clock drives a tween.
enum class UpdateTime {
  Scaled,    // the frame time times the tween engine's time scale
  Unscaled,  // the plain frame time
};

enum class Axis { X = 0, Y = 1, Z = 2 };

}  // namespace platform
