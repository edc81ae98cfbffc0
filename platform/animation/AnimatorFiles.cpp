/*
 * Turns the JSON text of clip and controller files into shared read-only structures, stopping with
 * an exception at the first problem. Small helpers each read one kind of entry through a
 * JsonReader, which knows its place in the file, and check it before it is stored. The controller
 * reader depends on its order: parameters first, then the states, which may name a speed
 * parameter, then the default state and the transitions, which refer to what was read before.
 * Names become indices on the way. A caller gets either a complete result or the exception, as
 * nothing is returned before the last check.
 */
#include "platform/animation/AnimatorFiles.h"

#include "platform/animation/JsonReader.h"
#include "platform/assets/AssetFile.h"
#include "platform/assets/AssetRef.h"

namespace platform::animation {

namespace {

constexpr int kVersion = 1;

void ReadVersion(const JsonReader& file) {
  // A file that leaves the version out is accepted. One that gives it must hold the integer 1; the
  // text "1" or the fraction 1.0 is refused.
  if (!file.Has("version")) return;
  const JsonReader version = file["version"];
  if (!version.Value().is_number_integer() || version.Value().get<int>() != kVersion) version.Expected("version 1");
}

AnimatedProperty ReadProperty(const JsonReader& value) {
  const std::string name = value.String();
  if (name == "position") return AnimatedProperty::Position;
  if (name == "rotation") return AnimatedProperty::Rotation;
  if (name == "scale") return AnimatedProperty::Scale;
  if (name == "active") return AnimatedProperty::Active;
  // Names match exactly, case included. Expected throws, so no other name gets past this point.
  value.Expected("\"position\", \"rotation\", \"scale\" or \"active\"");
}

Keyframe ReadKey(const JsonReader& entry, AnimatedProperty property, double length) {
  entry.ExpectObject({"time", "value"});
  Keyframe key;
  const JsonReader time = entry["time"];
  key.time = time.Number();
  // Both ends count as inside: in a clip of 2 seconds, keys at 0 and at 2 pass and one at 2.5
  // fails.
  if (key.time < 0.0 || key.time > length)
    time.Fail("expected a time from 0 to the clip's length " + std::to_string(length));
  const JsonReader value = entry["value"];
  // The track's property decides which JSON form is legal and which field of the key is filled;
  // the other fields keep their defaults. Scale alone also takes a single number, and rotations
  // are authored as Euler angles and converted here, once, at load time.
  switch (property) {
    case AnimatedProperty::Position: key.vector = value.Vector3(); break;
    case AnimatedProperty::Scale: key.vector = value.Vector3OrNumber(); break;
    case AnimatedProperty::Rotation: key.rotation = EulerToRotation(value.Vector3()); break;
    case AnimatedProperty::Active: key.active = value.Bool(); break;
  }
  return key;
}

AnimationTrack ReadTrack(const JsonReader& entry, double length) {
  entry.ExpectObject({"path", "property", "keys"});
  AnimationTrack track;
  if (entry.Has("path")) track.path = entry["path"].String();
  // Has to be known before the keys are read, since it decides how each key's value is parsed.
  track.property = ReadProperty(entry["property"]);
  const JsonReader keys = entry["keys"];
  const std::size_t count = keys.ArraySize();
  if (count == 0) keys.Fail("expected at least one key");
  for (std::size_t index = 0; index < count; ++index) {
    const JsonReader key = keys.At(index);
    track.keys.push_back(ReadKey(key, track.property, length));
    // Times must rise strictly, so two neighbouring keys are never zero seconds apart: 0, 0.5, 0.5
    // fails at the third key. The first key has nothing before it to compare with. The error
    // points at the later key's time.
    if (index > 0 && track.keys[index].time <= track.keys[index - 1].time) {
      key["time"].Fail("expected a time after the previous key's");
    }
  }
  return track;
}

// Sees only the parameters already stored in the controller, so it must run after they are read.
// The index stays valid because parameters are only appended.
int ReadParameterIndex(const JsonReader& value, const AnimatorController& controller) {
  const std::string name = value.String();
  const int index = controller.FindParameter(name);
  if (index < 0) value.Fail("expected the name of a declared parameter, there is no parameter \"" + name + "\"");
  return index;
}

// Called once the whole state list is read, so a transition may lead to a state that stands
// anywhere in the list, its own source included.
int ReadStateIndex(const JsonReader& value, const AnimatorController& controller) {
  const std::string name = value.String();
  const int index = controller.FindState(name);
  if (index < 0) value.Fail("expected the name of a state, there is no state \"" + name + "\"");
  return index;
}

TransitionCondition ReadCondition(const JsonReader& entry, const AnimatorController& controller) {
  entry.ExpectObject({"parameter", "greater", "less", "is"});
  TransitionCondition condition;
  condition.parameter = ReadParameterIndex(entry["parameter"], controller);
  const ParameterType type = controller.parameters[static_cast<std::size_t>(condition.parameter)].type;
  // Counting the comparison keys lets one test per type reject both too few and too many. A float
  // condition with "greater" and "less" counts 2 and fails, as does a bool one with "is" and
  // "less"; a bare one counts 0, which only a trigger accepts.
  const int operands =
      static_cast<int>(entry.Has("greater")) + static_cast<int>(entry.Has("less")) + static_cast<int>(entry.Has("is"));
  switch (type) {
    case ParameterType::Float:
      if (operands != 1 || entry.Has("is")) entry.Fail("expected one of \"greater\" or \"less\" for a float parameter");
      // Exactly one key is present by now and it is not "is", so without "greater" it must be
      // "less".
      condition.kind = entry.Has("greater") ? ConditionKind::Greater : ConditionKind::Less;
      condition.threshold = static_cast<float>(entry[entry.Has("greater") ? "greater" : "less"].Number());
      break;
    case ParameterType::Bool:
      if (operands != 1 || !entry.Has("is")) entry.Fail("expected \"is\": true or false for a bool parameter");
      // The expected value is folded into the kind, and the threshold stays at 0.
      condition.kind = entry["is"].Bool() ? ConditionKind::IsTrue : ConditionKind::IsFalse;
      break;
    case ParameterType::Trigger:
      if (operands != 0) entry.Fail("expected no comparison for a trigger parameter; it holds once set");
      condition.kind = ConditionKind::Triggered;
      break;
  }
  return condition;
}

AnimatorParameter ReadParameter(const JsonReader& entry) {
  entry.ExpectObject({"name", "type", "default"});
  AnimatorParameter parameter;
  parameter.name = entry["name"].String();
  if (parameter.name.empty()) entry["name"].Expected("a parameter name");
  // Stored with the parameter so that lookups by hash compare integers only; the caller also uses
  // it to detect clashes.
  parameter.hash = ParameterHash(parameter.name);
  const JsonReader type = entry["type"];
  const std::string typeName = type.String();
  if (typeName == "float") {
    parameter.type = ParameterType::Float;
    // Without a "default" the field's own initial value stands: 0 here, false for a bool.
    if (entry.Has("default")) parameter.defaultFloat = static_cast<float>(entry["default"].Number());
  } else if (typeName == "bool") {
    parameter.type = ParameterType::Bool;
    if (entry.Has("default")) parameter.defaultBool = entry["default"].Bool();
  } else if (typeName == "trigger") {
    parameter.type = ParameterType::Trigger;
    if (entry.Has("default")) entry["default"].Fail("a trigger has no default; it starts unset");
  } else {
    type.Expected("\"float\", \"bool\" or \"trigger\"");
  }
  return parameter;
}

std::string ReadKeyText(const JsonReader& value) {
  const std::string key = value.String();
  // Checks the form of the key only. Whether such a file exists and can be read shows when the
  // clip loader is called.
  if (!IsValidAssetKey(key)) value.Fail("expected an asset key, \"" + key + "\" is not one");
  return key;
}

}  // namespace

std::shared_ptr<const AnimationClip> ReadAnimationClip(const std::filesystem::path& root, const std::string& key) {
  const Json json = ParseAssetJson(ReadAssetText(root, key), key);
  const JsonReader file(key, json);
  file.ExpectObject({"version", "length", "loop", "tracks", "events"});
  ReadVersion(file);
  auto clip = std::make_shared<AnimationClip>();
  clip->key = key;
  // Read ahead of the tracks and events, because their times are checked against it. It must be
  // above 0.
  const JsonReader length = file["length"];
  clip->length = length.Number();
  if (clip->length <= 0.0) length.Expected("a length above 0 seconds");
  if (file.Has("loop")) clip->loop = file["loop"].Bool();
  if (file.Has("tracks")) {
    const JsonReader tracks = file["tracks"];
    for (std::size_t index = 0; index < tracks.ArraySize(); ++index) {
      clip->tracks.push_back(ReadTrack(tracks.At(index), clip->length));
    }
  }
  if (file.Has("events")) {
    const JsonReader events = file["events"];
    for (std::size_t index = 0; index < events.ArraySize(); ++index) {
      const JsonReader entry = events.At(index);
      entry.ExpectObject({"time", "event"});
      AnimationEvent event;
      const JsonReader time = entry["time"];
      event.time = time.Number();
      if (event.time < 0.0 || event.time > clip->length) time.Fail("expected a time from 0 to the clip's length");
      // Equal times are allowed here, unlike for keys: events at 0.5 and 0.5 both stay, in file
      // order, while 0.5 followed by 0.4 fails. From the second entry on, back() is the previous
      // event, as each one is pushed before the next is read.
      if (index > 0 && event.time < clip->events.back().time)
        time.Fail("expected a time not before the previous event's");
      event.value = entry["event"].String();
      clip->events.push_back(std::move(event));
    }
  }
  return clip;
}

std::shared_ptr<const AnimatorController> ReadAnimatorController(const std::filesystem::path& root,
                                                                 const std::string& key, const ClipLoader& clips) {
  const Json json = ParseAssetJson(ReadAssetText(root, key), key);
  const JsonReader file(key, json);
  file.ExpectObject({"version", "parameters", "states", "defaultState", "transitions"});
  ReadVersion(file);
  auto controller = std::make_shared<AnimatorController>();
  controller->key = key;

  if (file.Has("parameters")) {
    const JsonReader parameters = file["parameters"];
    for (std::size_t index = 0; index < parameters.ArraySize(); ++index) {
      const JsonReader entry = parameters.At(index);
      AnimatorParameter parameter = ReadParameter(entry);
      // Runs before the parameter is stored, as it would otherwise find itself. The name is
      // compared before the hash so that a repeated name is reported as a duplicate and not as a
      // hash clash.
      if (controller->FindParameter(parameter.name) >= 0) {
        entry["name"].Fail("duplicate parameter \"" + parameter.name + "\"");
      }
      // Animators are driven by hash, and the lookup returns the first match, so a second name
      // with the same checksum could never be reached.
      if (controller->FindParameter(parameter.hash) >= 0) {
        entry["name"].Fail("the hash of \"" + parameter.name + "\" is that of another parameter");
      }
      controller->parameters.push_back(std::move(parameter));
    }
  }

  // Required, unlike parameters and transitions: the subscript throws when the key is absent, and
  // an empty array is refused too.
  const JsonReader states = file["states"];
  if (states.ArraySize() == 0) states.Fail("expected at least one state");
  for (std::size_t index = 0; index < states.ArraySize(); ++index) {
    const JsonReader entry = states.At(index);
    entry.ExpectObject({"name", "clip", "speed", "speedParameter"});
    AnimatorState state;
    state.name = entry["name"].String();
    if (controller->FindState(state.name) >= 0) entry["name"].Fail("duplicate state \"" + state.name + "\"");
    const JsonReader clip = entry["clip"];
    const std::string clipKey = ReadKeyText(clip);
    try {
      state.clip = clips(clipKey);
    } catch (const LoadError& error) {
      // The loader's error names the clip's file. Wrapping it adds the controller's file and the
      // place that asked for the clip, and keeps the inner text. It stays a LoadError, so a caller
      // handles both the same way.
      throw LoadError(key, clip.Path(), "the clip could not be read: " + std::string(error.what()));
    }
    if (entry.Has("speed")) state.speed = static_cast<float>(entry["speed"].Number());
    if (entry.Has("speedParameter")) {
      const JsonReader parameter = entry["speedParameter"];
      state.speedParameter = ReadParameterIndex(parameter, *controller);
      if (controller->parameters[static_cast<std::size_t>(state.speedParameter)].type != ParameterType::Float) {
        parameter.Fail("expected a float parameter");
      }
    }
    controller->states.push_back(std::move(state));
  }
  controller->defaultState = ReadStateIndex(file["defaultState"], *controller);

  if (file.Has("transitions")) {
    const JsonReader transitions = file["transitions"];
    // Two lists let the any-state transitions go first while each group keeps its file order. A
    // file listing idle to run, * to hit, run to idle, * to die ends up as * to hit, * to die,
    // idle to run, run to idle.
    std::vector<AnimatorTransition> fromAny;
    std::vector<AnimatorTransition> fromStates;
    for (std::size_t index = 0; index < transitions.ArraySize(); ++index) {
      const JsonReader entry = transitions.At(index);
      entry.ExpectObject({"from", "to", "conditions", "exitTime", "restart", "duration"});
      AnimatorTransition transition;
      const JsonReader from = entry["from"];
      // "*" is tested before any state lookup, so as a source it means any state even if a state
      // has that name. A value that is not a string is unequal to it and is then rejected by
      // ReadStateIndex.
      transition.from = from.Value() == "*" ? AnimatorTransition::kAnyState : ReadStateIndex(from, *controller);
      transition.to = ReadStateIndex(entry["to"], *controller);
      if (entry.Has("conditions")) {
        const JsonReader conditions = entry["conditions"];
        for (std::size_t at = 0; at < conditions.ArraySize(); ++at) {
          transition.conditions.push_back(ReadCondition(conditions.At(at), *controller));
        }
      }
      if (entry.Has("exitTime")) {
        const JsonReader exitTime = entry["exitTime"];
        transition.exitTime = exitTime.Number();
        // Only negative values are refused; a value above 1, such as 2.5, is accepted.
        if (*transition.exitTime < 0.0) exitTime.Expected("a normalised time of 0 or more");
      }
      if (entry.Has("restart")) transition.restart = entry["restart"].Bool();
      if (entry.Has("duration")) {
        const JsonReader duration = entry["duration"];
        transition.duration = duration.Number();
        if (transition.duration < 0.0) duration.Expected("a duration of 0 seconds or more");
      }
      if (transition.conditions.empty() && !transition.exitTime) {
        entry.Fail("expected \"conditions\" or an \"exitTime\"; a transition with neither would fire every frame");
      }
      (transition.from == AnimatorTransition::kAnyState ? fromAny : fromStates).push_back(std::move(transition));
    }
    controller->transitions = std::move(fromAny);
    controller->transitions.insert(controller->transitions.end(), fromStates.begin(), fromStates.end());
  }
  return controller;
}

}  // namespace platform::animation
