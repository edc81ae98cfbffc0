/*
 * Plays an animator controller on its object and children, one state at a time with a fade out of
 * the previous one. Load fetches the controller, fills values_ with the parameter defaults and has
 * Bind resolve each track to an object. The setters only change values_; Advance then takes at
 * most one transition, moves the clocks, writes the pose and fires the events passed. Entries of
 * values_ and bindings_ share their index with the controller's parameters and states, so they are
 * rebuilt together.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animators.h"
#include "platform/animation/IAnimationEventReceiver.h"
#include "platform/assets/LoadError.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform::animation {

namespace {

// More loops than this in one update only repeat the same events; a frame never plays that much.
constexpr double kMaxLoopsPerUpdate = 64.0;

// Consumes one name per pass: "Arm/Hand" finds Arm, then Hand inside it. An empty path returns
// root, a missing child null.
GameObject* FindByPath(GameObject& root, std::string_view path) {
  GameObject* node = &root;
  while (node != nullptr && !path.empty()) {
    const std::size_t slash = path.find('/');
    node = node->FindChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return node;
}

std::string_view TypeName(ParameterType type) {
  switch (type) {
    case ParameterType::Float: return "float";
    case ParameterType::Bool: return "bool";
    case ParameterType::Trigger: return "trigger";
  }
  return "?";
}

}  // namespace

const Registered Animator::registration_ =
    Reflect<Animator>("Animator").Base<Behaviour>().Field("controller", &Animator::controllerRef_).Register();

void Animator::OnCreated() { Load(); }

void Animator::OnEnable() {
  if (!loaded_) Load();
  if (Animators* animators = Animators::Find(GetGameObject().GetEngine())) animators->Add(*this);
}

void Animator::OnDisable() {
  if (Animators* animators = Animators::Find(GetGameObject().GetEngine())) animators->Remove(*this);
}

void Animator::SetControllerRef(AnimatorControllerRef controller) {
  controllerRef_ = std::move(controller);
  loaded_ = false;
  controller_.reset();
  if (HasOwner() && IsCreated()) Load();
}

void Animator::Load() {
  // Set even if the load fails below, so enabling again does not retry; without a controller
  // Advance does nothing.
  loaded_ = true;
  controller_.reset();
  values_.clear();
  bindings_.clear();
  state_ = -1;
  played_ = 0.0;
  fadingState_ = -1;
  warnedHashes_.clear();
  if (controllerRef_.IsEmpty()) return;
  Animators* animators = Animators::Find(GetGameObject().GetEngine());
  if (animators == nullptr) return;
  controller_ = animators->LoadController(controllerRef_);
  if (!controller_) return;
  for (const AnimatorParameter& parameter : controller_->parameters) {
    values_.push_back({parameter.defaultFloat, parameter.defaultBool});
  }
  Bind();
}

// Fills bindings_[state][track], so ApplyPose needs no search by name. Children added or renamed
// afterwards are not picked up until the next Load.
void Animator::Bind() {
  GameObject& self = GetGameObject();
  for (const AnimatorState& state : controller_->states) {
    std::vector<ObjRef<GameObject>>& targets = bindings_.emplace_back();
    for (const AnimationTrack& track : state.clip->tracks) {
      GameObject* target = FindByPath(self, track.path);
      if (target == nullptr) {
        Log::Warning("The animator of \"" + self.Name() + "\" finds no child \"" + track.path + "\" for the clip " +
                         state.clip->key + "; that track is not played",
                     this);
      }
      // A missing child gets an empty entry too, since skipping it would shift the later tracks
      // onto the wrong targets.
      targets.emplace_back(target);
    }
  }
}

// Gives the index into values_, or -1 when there is no controller or the hash or type does not
// match. Setters ask for a warning, issued once per hash until the next Load; getters do not.
int Animator::Parameter(int nameHash, ParameterType type, bool warn) const {
  if (!controller_) return -1;
  const int index = controller_->FindParameter(nameHash);
  if (index >= 0 && controller_->parameters[static_cast<std::size_t>(index)].type == type) return index;
  if (warn && std::find(warnedHashes_.begin(), warnedHashes_.end(), nameHash) == warnedHashes_.end()) {
    warnedHashes_.push_back(nameHash);
    Log::Warning("The animator controller " + controller_->key + " has no " + std::string(TypeName(type)) +
                     " parameter of hash " + std::to_string(nameHash),
                 this);
  }
  return -1;
}

void Animator::SetFloat(int nameHash, float value) {
  if (const int index = Parameter(nameHash, ParameterType::Float, true); index >= 0) {
    values_[static_cast<std::size_t>(index)].number = value;
  }
}

void Animator::SetBool(int nameHash, bool value) {
  if (const int index = Parameter(nameHash, ParameterType::Bool, true); index >= 0) {
    values_[static_cast<std::size_t>(index)].flag = value;
  }
}

// The flag stays set until a transition consumes it or ResetTrigger clears it, so setting it twice
// before that counts once.
void Animator::SetTrigger(int nameHash) {
  if (const int index = Parameter(nameHash, ParameterType::Trigger, true); index >= 0) {
    values_[static_cast<std::size_t>(index)].flag = true;
  }
}

void Animator::ResetTrigger(int nameHash) {
  if (const int index = Parameter(nameHash, ParameterType::Trigger, true); index >= 0) {
    values_[static_cast<std::size_t>(index)].flag = false;
  }
}

float Animator::GetFloat(int nameHash) const {
  const int index = Parameter(nameHash, ParameterType::Float, false);
  return index >= 0 ? values_[static_cast<std::size_t>(index)].number : 0.0f;
}

bool Animator::GetBool(int nameHash) const {
  const int index = Parameter(nameHash, ParameterType::Bool, false);
  return index >= 0 && values_[static_cast<std::size_t>(index)].flag;
}

bool Animator::IsTriggerSet(int nameHash) const {
  const int index = Parameter(nameHash, ParameterType::Trigger, false);
  return index >= 0 && values_[static_cast<std::size_t>(index)].flag;
}

std::string_view Animator::CurrentStateName() const {
  if (!controller_ || state_ < 0) return {};
  return controller_->states[static_cast<std::size_t>(state_)].name;
}

void Animator::Enter(int state, double fadeSeconds) {
  // The old state and its clock are saved before being overwritten below. Entering a third state
  // during a fade drops the oldest one, as only two states can blend.
  fadingState_ = fadeSeconds > 0.0 && state_ >= 0 ? state_ : -1;
  fadingPlayed_ = played_;
  fadeSeconds_ = fadeSeconds;
  fadeElapsed_ = 0.0;
  state_ = state;
  played_ = 0.0;
  justEntered_ = true;
}

bool Animator::Holds(const TransitionCondition& condition) const {
  const Value& value = values_[static_cast<std::size_t>(condition.parameter)];
  switch (condition.kind) {
    // Both comparisons are strict: a value equal to the threshold meets neither.
    case ConditionKind::Greater: return value.number > condition.threshold;
    case ConditionKind::Less: return value.number < condition.threshold;
    case ConditionKind::IsTrue:
    case ConditionKind::Triggered: return value.flag;
    case ConditionKind::IsFalse: return !value.flag;
  }
  return false;
}

// The first match in list order wins, so the order of the transitions is their priority.
bool Animator::TakeTransition() {
  const AnimationClip& clip = *controller_->states[static_cast<std::size_t>(state_)].clip;
  // Not wrapped at loops: 3 s into a 2 s clip is 1.5, so an exit time of 0.9 still holds in later
  // loops.
  const double normalised = played_ / clip.length;
  for (const AnimatorTransition& transition : controller_->transitions) {
    if (transition.from == AnimatorTransition::kAnyState) {
      // Otherwise an any-state transition whose condition stays true would restart its own target
      // every frame.
      if (transition.to == state_ && !transition.restart) continue;
    } else if (transition.from != state_) {
      continue;
    }
    if (transition.exitTime && normalised < *transition.exitTime) continue;
    const bool holds = std::all_of(transition.conditions.begin(), transition.conditions.end(),
                                   [this](const TransitionCondition& condition) { return Holds(condition); });
    if (!holds) continue;
    // Triggers are used up only once the whole transition holds; one that fails leaves them set
    // for others.
    for (const TransitionCondition& condition : transition.conditions) {
      if (condition.kind == ConditionKind::Triggered)
        values_[static_cast<std::size_t>(condition.parameter)].flag = false;
    }
    Enter(transition.to, transition.duration);
    return true;
  }
  return false;
}

void Animator::Advance(double deltaTime) {
  if (!controller_) return;
  if (state_ < 0) Enter(controller_->defaultState);
  (void)TakeTransition();
  const double frameTime = std::max(deltaTime, 0.0);
  // Read after the transition, because Enter resets played_ and the event range must start in the
  // new state.
  const double from = played_;
  played_ += Step(state_, frameTime);
  if (fadingState_ >= 0) {
    fadingPlayed_ += Step(fadingState_, frameTime);
    fadeElapsed_ += frameTime;
  }
  // Cleared once read, so only the first frame of a state counts events at its very start.
  const bool fromStart = std::exchange(justEntered_, false);
  ApplyPose();
  FireEvents(from, played_, fromStart);
}

double Animator::Step(int state, double frameTime) const {
  const AnimatorState& played = controller_->states[static_cast<std::size_t>(state)];
  double speed = played.speed;
  if (played.speedParameter >= 0) speed *= values_[static_cast<std::size_t>(played.speedParameter)].number;
  // A negative or non-finite speed holds the clip still; NaN would otherwise stay in played_.
  if (!std::isfinite(speed) || speed < 0.0) speed = 0.0;
  // The cap bounds the loop in FireEvents: a 1 s clip advances at most 64 s per update.
  return std::min(frameTime * speed, played.clip->length * kMaxLoopsPerUpdate);
}

// Matches by property and object, since two clips may list their tracks in different orders. On
// null the new value applies at once, unblended.
const AnimationTrack* Animator::FadingFrom(const AnimationTrack& track, GameObject* target) const {
  const AnimationClip& clip = *controller_->states[static_cast<std::size_t>(fadingState_)].clip;
  const std::vector<ObjRef<GameObject>>& targets = bindings_[static_cast<std::size_t>(fadingState_)];
  for (std::size_t index = 0; index < clip.tracks.size(); ++index) {
    if (clip.tracks[index].property == track.property && targets[index].Get() == target) return &clip.tracks[index];
  }
  return nullptr;
}

void Animator::ApplyPose() {
  const AnimatorState& state = controller_->states[static_cast<std::size_t>(state_)];
  const AnimationClip& clip = *state.clip;
  const double time = clip.LocalTime(played_);
  // Ending the fade first keeps the factor below 1 and the division off zero: 0.1 s into a 0.25 s
  // fade gives 0.4.
  if (fadingState_ >= 0 && fadeElapsed_ >= fadeSeconds_) fadingState_ = -1;
  const float fade = fadingState_ >= 0 ? static_cast<float>(fadeElapsed_ / fadeSeconds_) : 1.0f;
  const double fadingTime =
      fadingState_ >= 0 ? controller_->states[static_cast<std::size_t>(fadingState_)].clip->LocalTime(fadingPlayed_)
                        : 0.0;
  const std::vector<ObjRef<GameObject>>& targets = bindings_[static_cast<std::size_t>(state_)];
  for (std::size_t index = 0; index < clip.tracks.size(); ++index) {
    GameObject* target = targets[index].Get();
    if (target == nullptr) continue;
    const AnimationTrack& track = clip.tracks[index];
    const AnimationTrack* old = fadingState_ >= 0 ? FadingFrom(track, target) : nullptr;
    Transform& transform = target->GetTransform();
    switch (track.property) {
      case AnimatedProperty::Position:
      case AnimatedProperty::Scale: {
        Vec3 value = track.VectorAt(time);
        if (old != nullptr) value = glm::mix(old->VectorAt(fadingTime), value, fade);
        if (track.property == AnimatedProperty::Position) {
          transform.SetLocalPosition(value);
        } else {
          transform.SetLocalScale(value);
        }
        break;
      }
      case AnimatedProperty::Rotation: {
        Quat value = track.RotationAt(time);
        if (old != nullptr) value = glm::slerp(old->RotationAt(fadingTime), value, fade);
        transform.SetLocalRotation(value);
        break;
      }
      case AnimatedProperty::Active:
        // A flag cannot blend, so the new state's value applies from the start of the fade. Tracks
        // on the animator's own object are ignored.
        if (target != &GetGameObject()) target->SetActive(track.ActiveAt(time));
        break;
    }
  }
}

void Animator::FireEvents(double from, double to, bool fromStart) {
  const AnimationClip& clip = *controller_->states[static_cast<std::size_t>(state_)].clip;
  if (clip.events.empty()) return;
  // A receiver may call SetControllerRef, which releases controller_; this copy keeps clip and its
  // events alive until the loop ends.
  const std::shared_ptr<const AnimatorController> keep = controller_;
  // The range excludes from and includes to, so an event on a frame boundary fires once; the first
  // frame includes from, so one at time 0 is not lost.
  auto passed = [&](double at) { return (at > from || (fromStart && at >= from)) && at <= to; };
  auto send = [&](const AnimationEvent& event) {
    for (IAnimationEventReceiver* receiver : GetGameObject().GetBehaviours<IAnimationEventReceiver>()) {
      try {
        receiver->SendEvent(event.value);
      } catch (...) {
        GetGameObject().GetEngine().ReportError(std::current_exception(), this);
      }
    }
  };
  if (!clip.loop) {
    for (const AnimationEvent& event : clip.events) {
      if (passed(event.time)) send(event);
    }
    return;
  }
  const double firstLoop = std::floor(from / clip.length);
  const double lastLoop = std::floor(to / clip.length);
  // With length 2, from 1.5 and to 4.5, loops 0 to 2 are tried; an event at 0.5 is tested at 0.5,
  // 2.5 and 4.5 and fires for the last two.
  for (double loop = firstLoop; loop <= lastLoop; loop += 1.0) {
    for (const AnimationEvent& event : clip.events) {
      if (passed(loop * clip.length + event.time)) send(event);
    }
  }
}

}  // namespace platform::animation
