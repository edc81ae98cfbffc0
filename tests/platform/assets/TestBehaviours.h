#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets/AssetRef.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"

// Small behaviours and records that use every kind of authored field the scene
// format knows, registered the way game code registers its own.
namespace platform::testing {

inline std::filesystem::path DataRoot() { return std::filesystem::path(TS_SOURCE_DIR) / "tests/platform/assets/data"; }

enum class Tool { Axe, Pickaxe, Shovel };

// A key type of a higher layer: it brings its own leaf codec.
struct TestKey {
  std::string id;
  std::string name;
  friend bool operator==(const TestKey&, const TestKey&) = default;
};

struct SpriteAsset {};
using SpriteRef = AssetRef<SpriteAsset>;

struct Waypoint {
  ObjRef<GameObject> target;
  float weight = 0.0f;
  Vec3 offset{0.0f};
  static const Registered registration_;
};

struct Price {
  TestKey resource;
  int amount = 0;
  static const Registered registration_;
};

// Implemented by some behaviours; known to no registry, so references to it
// can only be checked once the objects exist.
class IPingable {
 public:
  virtual ~IPingable() = default;
  virtual int Ping() const = 0;
};

class Marker : public Behaviour {
 public:
  int order = 0;

 private:
  static const Registered registration_;
};

class SpecialMarker : public Marker, public IPingable {
 public:
  float extra = 0.0f;
  int Ping() const override { return 7; }

 private:
  static const Registered registration_;
};

class Gatherer : public Behaviour {
 public:
  float maxHP = 10.0f;
  int parts = 4;
  bool respawns = true;
  std::string label;
  Tool tool = Tool::Axe;
  Tool spare = Tool::Axe;
  std::uint8_t small = 0;
  std::int64_t big = 0;
  double precise = 0.0;
  Vec2 size{0.0f};
  Vec4 colour{0.0f};
  Quat turn{1.0f, 0.0f, 0.0f, 0.0f};
  std::vector<int> counts;
  std::vector<Waypoint> route;
  std::vector<Price> prices;
  ObjRef<GameObject> home;
  ObjRef<Marker> marker;
  ObjRef<Behaviour> anyBehaviour;
  TemplateRef drop;
  SpriteRef icon;
  TestKey key;
  class DataAsset* notAuthored = nullptr;

 private:
  static const Registered registration_;
};

// A record field on its own, as component wrappers hold their value.
class Holder : public Behaviour {
 public:
  Waypoint point;
  std::vector<Waypoint> points;
  ObjRef<GameObject> other;

 private:
  static const Registered registration_;
};

class Pinger : public Behaviour {
 public:
  ObjRef<IPingable> target;

 private:
  static const Registered registration_;
};

// Journal of hooks, shared by every Recorder: "<object name>:created" and ":started".
std::vector<std::string>& Journal();

class Recorder : public Behaviour {
 public:
  ObjRef<GameObject> partner;

 protected:
  void OnCreated() override { Journal().push_back(GetGameObject().Name() + ":created"); }
  void OnStarted() override { Journal().push_back(GetGameObject().Name() + ":started"); }

 private:
  static const Registered registration_;
};

class AbstractPart : public Behaviour {
 public:
  virtual void Use() = 0;

 private:
  static const Registered registration_;
};

// Registered, but not a behaviour.
class DataAsset : public Object {
 public:
  int value = 0;

 private:
  static const Registered registration_;
};

}  // namespace platform::testing

#include "platform/assets/AsyncOperation.h"
#include "platform/core/Engine.h"

namespace platform::testing {

// Steps frames until the operation is done; returns the number of frames, or -1.
inline int RunUntilDone(Engine& engine, const AsyncOperation& operation, int maxFrames = 200) {
  for (int frames = 0; frames <= maxFrames; ++frames) {
    if (operation.IsDone()) return frames;
    engine.Step();
  }
  return -1;
}

}  // namespace platform::testing
