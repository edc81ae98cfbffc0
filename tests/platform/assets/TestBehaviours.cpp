/*
 * Registers the enum names, the key codec and the reflected types from the header with the
 * platform's registries. The work is done by the initialisers of namespace-scope and static member
 * constants, so nobody calls into this file to set it up. Within the file they run in the order
 * they are written: enum names and the key codec come first, then the records Waypoint and Price,
 * then the behaviours that hold them. Journal() stands apart as the one log that every Recorder
 * hook appends to.
 */
#include "tests/platform/assets/TestBehaviours.h"

#include "platform/assets/EnumNames.h"
#include "platform/assets/LeafCodecs.h"

namespace platform::testing {

namespace {
// The strings are the spellings tied to the enumerators. A new Tool value needs its own pair here,
// since nothing derives names from the enum itself.
const Registered kToolNames =
    EnumNames::Instance().Register<Tool>({{"Axe", Tool::Axe}, {"Pickaxe", Tool::Pickaxe}, {"Shovel", Tool::Shovel}});

// Files give a key as {"id": "...", "name": "..."} or by its bare id.
const Registered kTestKeyCodec = LeafCodecs::Instance().Register<TestKey>(
    "TestKey",
    [](const Json& in) {
      // A bare id leaves the name empty: "wood" becomes TestKey{"wood", ""}, equal to what {"id":
      // "wood"} gives. It differs from a key that also carries a name, because TestKey compares
      // both members.
      if (in.is_string()) return TestKey{in.get<std::string>(), ""};
      // The checks run left to right, so in["id"] is read only once the value is known to be an
      // object that has that entry. The input is const, so a missing entry could not be added by
      // the lookup.
      if (!in.is_object() || !in.contains("id") || !in["id"].is_string()) {
        throw ValueError("a key {\"id\": \"...\", \"name\": \"...\"} or its id");
      }
      // Only the id is required; a missing name falls back to an empty string.
      return TestKey{in["id"].get<std::string>(), in.value("name", std::string())};
    },
    [](const TestKey& key) {
      // Writing uses the object form even for a key that was read from a bare id: "wood" comes
      // back out as {"id": "wood", "name": ""}, which the reader turns into an equal key.
      Json out = Json::object();
      out["id"] = key.id;
      out["name"] = key.name;
      return out;
    });
}  // namespace

std::vector<std::string>& Journal() {
  // Built on the first call, so it is ready whichever file asks first. It then lives until the
  // program ends, and entries stay across tests until a caller clears them through the returned
  // reference.
  static std::vector<std::string> journal;
  return journal;
}

const Registered Waypoint::registration_ = Reflect<Waypoint>("Waypoint")
                                               .Field("target", &Waypoint::target)
                                               .Field("weight", &Waypoint::weight)
                                               .Field("offset", &Waypoint::offset)
                                               .Register();

const Registered Price::registration_ =
    Reflect<Price>("Price").Field("resource", &Price::resource).Field("amount", &Price::amount).Register();

const Registered Marker::registration_ =
    Reflect<Marker>("Marker").Base<Behaviour>().Field("order", &Marker::order).Register();

// Only Marker is named as a base. The second base, IPingable, is left out because no registry
// knows it.
const Registered SpecialMarker::registration_ =
    Reflect<SpecialMarker>("SpecialMarker").Base<Marker>().Field("extra", &SpecialMarker::extra).Register();

// The strings are the field names used for authoring, so renaming a member does not rename its
// field. notAuthored goes through Inject instead of Field, which keeps it apart from the authored
// values.
const Registered Gatherer::registration_ = Reflect<Gatherer>("Gatherer")
                                               .Base<Behaviour>()
                                               .Field("maxHP", &Gatherer::maxHP)
                                               .Field("parts", &Gatherer::parts)
                                               .Field("respawns", &Gatherer::respawns)
                                               .Field("label", &Gatherer::label)
                                               .Field("tool", &Gatherer::tool)
                                               .Field("spare", &Gatherer::spare)
                                               .Field("small", &Gatherer::small)
                                               .Field("big", &Gatherer::big)
                                               .Field("precise", &Gatherer::precise)
                                               .Field("size", &Gatherer::size)
                                               .Field("colour", &Gatherer::colour)
                                               .Field("turn", &Gatherer::turn)
                                               .Field("counts", &Gatherer::counts)
                                               .Field("route", &Gatherer::route)
                                               .Field("prices", &Gatherer::prices)
                                               .Field("home", &Gatherer::home)
                                               .Field("marker", &Gatherer::marker)
                                               .Field("anyBehaviour", &Gatherer::anyBehaviour)
                                               .Field("drop", &Gatherer::drop)
                                               .Field("icon", &Gatherer::icon)
                                               .Field("key", &Gatherer::key)
                                               .Inject("notAuthored", &Gatherer::notAuthored)
                                               .Register();

const Registered Holder::registration_ = Reflect<Holder>("Holder")
                                             .Base<Behaviour>()
                                             .Field("point", &Holder::point)
                                             .Field("points", &Holder::points)
                                             .Field("other", &Holder::other)
                                             .Register();

// The target is a reference to an interface, not to a registered type; SpecialMarker is a
// behaviour that can satisfy it.
const Registered Pinger::registration_ =
    Reflect<Pinger>("Pinger").Base<Behaviour>().Field("target", &Pinger::target).Register();

const Registered Recorder::registration_ =
    Reflect<Recorder>("Recorder").Base<Behaviour>().Field("partner", &Recorder::partner).Register();

// Use() is pure virtual, so this type can be registered but not constructed by itself.
const Registered AbstractPart::registration_ = Reflect<AbstractPart>("AbstractPart").Base<Behaviour>().Register();

// No Base<Behaviour>() here: the class derives from Object directly, which gives a registered type
// that is not a behaviour.
const Registered DataAsset::registration_ =
    Reflect<DataAsset>("DataAsset").Field("value", &DataAsset::value).Register();

}  // namespace platform::testing
