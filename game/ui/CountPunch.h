#pragma once

namespace platform {
class Transform;
class Tweens;
}  // namespace platform

namespace game {

// The counters' feedback on a changed number: whatever moves the label is
// stopped where it stands (not completed), its scale goes back to 1 and it
// punches out by a fifth and back within a tenth of a second.
void PunchCount(platform::Tweens& tweens, platform::Transform& label);

}  // namespace game
