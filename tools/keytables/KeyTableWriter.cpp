/*
 * Turns a record of id and name pairs into the text of a C++ header and source for one class with
 * a field per row. WriteKeyTable looks up the key class for the record's type, refuses rows whose
 * fields would clash, then has Header and Source build the two texts. Both walk the same
 * properties and name members through FieldName, which keeps declarations and definitions in step.
 * Nothing is written to disk here; the caller receives file names with their contents.
 */
#include "tools/keytables/KeyTableWriter.h"

#include <array>
#include <cctype>
#include <map>
#include <stdexcept>
#include <string_view>

#include "framework/core/events/BXEvent.h"
#include "framework/core/keys/BXButton.h"
#include "framework/core/keys/BXPrefab.h"
#include "framework/core/keys/BXScene.h"
#include "framework/core/keys/BXScenesGroup.h"
#include "framework/core/keys/BXScreen.h"
#include "framework/core/keys/BXToggle.h"
#include "framework/core/tags/BXTag.h"
#include "framework/core/tags/BXTagsGroup.h"

namespace keytables {

namespace {

// How the game writes a table of each key class, and what its comment says of it.
struct KeyClass {
  platform::TypeId type;
  // Pasted as it stands into the generated code, so it carries its full namespace.
  std::string_view cppName;
  std::string_view header;
};

const std::array kKeyClasses{
    KeyClass{platform::TypeOf<brevix::BXTag>(), "brevix::BXTag", "framework/core/tags/BXTag.h"},
    KeyClass{platform::TypeOf<brevix::BXTagsGroup>(), "brevix::BXTagsGroup", "framework/core/tags/BXTagsGroup.h"},
    KeyClass{platform::TypeOf<brevix::BXEvent>(), "brevix::BXEvent", "framework/core/events/BXEvent.h"},
    KeyClass{platform::TypeOf<brevix::BXScreen>(), "brevix::BXScreen", "framework/core/keys/BXScreen.h"},
    KeyClass{platform::TypeOf<brevix::BXButton>(), "brevix::BXButton", "framework/core/keys/BXButton.h"},
    KeyClass{platform::TypeOf<brevix::BXToggle>(), "brevix::BXToggle", "framework/core/keys/BXToggle.h"},
    KeyClass{platform::TypeOf<brevix::BXScene>(), "brevix::BXScene", "framework/core/keys/BXScene.h"},
    KeyClass{platform::TypeOf<brevix::BXScenesGroup>(), "brevix::BXScenesGroup", "framework/core/keys/BXScenesGroup.h"},
    KeyClass{platform::TypeOf<brevix::BXPrefab>(), "brevix::BXPrefab", "framework/core/keys/BXPrefab.h"},
};

struct TableNote {
  std::string_view table;
  std::string_view note;
};

// Looked up by table name, whereas kKeyClasses is looked up by type. A table missing here still
// gets NoteOf's general sentence, but a key class missing there makes KeyClassOf throw.
const std::array kTableNotes{
    TableNote{"BXTags", "The tags the code names. Names and ids reach the saved data, so neither may change."},
    TableNote{"BXTagsGroups", "The tag groups of the tags database."},
    TableNote{"BXEvents", "The event keys of the game; GameEvents.h gives the arguments each one carries."},
    TableNote{"BXScreens", "The screens of the UI database."},
    TableNote{"BXButtons", "The buttons of the UI database's screens."},
    TableNote{"BXToggles", "The toggles of the UI database's screens."},
    TableNote{"BXScenes", "The scenes of the scenes database."},
    TableNote{"BXScenesGroups", "The scene groups of the scenes database."},
    TableNote{"BXPrefabs", "The pooled templates of the pools database."},
};

// The result refers into kKeyClasses, which lives until the program ends, so it stays valid for
// Header and Source.
const KeyClass& KeyClassOf(const brevix::BXGenerationData& record) {
  for (const KeyClass& key : kKeyClasses) {
    if (key.type == record.BXType) return key;
  }
  throw std::invalid_argument(record.FileName + ": the key class " + std::string(record.BXType.name()) +
                              " has no table form");
}

std::string_view NoteOf(const std::string& table) {
  for (const TableNote& note : kTableNotes) {
    if (note.table == table) return note.note;
  }
  return "The keys of the databases.";
}

// A C++ string literal of a text (ids and names hold no quotes, but a database may).
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    // The backslash goes in before the character it escapes: the three characters a"b become
    // "a\"b" with the outer quotes.
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

// For the row "Resource/Wood" this declares a private function Resource_WoodKey() and a public
// field Resource_Wood holding its address. The functions must be declared first, because the
// initializer of a static member can only name members declared above it.
std::string Header(const brevix::BXGenerationData& record, const KeyClass& key) {
  const std::string& table = record.FileName;
  const std::string cppName(key.cppName);
  std::string text = "#pragma once\n\n#include <span>\n\n";
  text += "#include \"framework/core/keys/BXKeyRow.h\"\n#include \"" + std::string(key.header) + "\"\n\n";
  text += "namespace game {\n\n";
  text += "// " + std::string(NoteOf(table)) + "\n";
  text += "// Written by the key table generator (tools/keytables) from the databases\n";
  text += "// under assets/data: change the database and run it, not this file. Each\n";
  text += "// row reads as its key, which is built the first time the row is read.\n";
  text += "class " + table + " {\n";
  if (!record.Properties.empty()) {
    text += "  // The keys, each in a function-local static.\n";
    for (const auto& [id, name] : record.Properties) {
      text += "  static const " + cppName + "& " + FieldName(name) + "Key();\n";
    }
    text += "\n";
  }
  // The generated class has only static members, so its constructor is deleted to keep it from
  // being instantiated.
  text += " public:\n  " + table + "() = delete;\n\n";
  for (const auto& [id, name] : record.Properties) {
    const std::string field = FieldName(name);
    text += "  static constexpr brevix::BXKeyRow<" + cppName + "> " + field + "{&" + field + "Key};\n";
  }
  if (!record.Properties.empty()) text += "\n";
  text += "  // Every row's key, in row order.\n";
  text += "  [[nodiscard]] static std::span<const " + cppName + "* const> Rows();\n";
  text += "};\n\n}  // namespace game\n";
  return text;
}

std::string Source(const brevix::BXGenerationData& record, const KeyClass& key) {
  const std::string& table = record.FileName;
  const std::string cppName(key.cppName);
  std::string text = "#include \"game/data/generated/" + table + ".h\"\n\n";
  if (!record.Properties.empty()) text += "#include <array>\n\n";
  text += "namespace game {\n\n";
  for (const auto& [id, name] : record.Properties) {
    text += "const " + cppName + "& " + table + "::" + FieldName(name) + "Key() {\n";
    // A function-local static is built on the first call, so a key can be used during start-up
    // whichever source file is initialized first.
    text += "  static const " + cppName + " key{" + Quoted(id) + ", " + Quoted(name) + "};\n";
    text += "  return key;\n}\n\n";
  }
  // With no rows, Rows() returns an empty span and needs no array, which is why the <array>
  // include is left out above as well.
  if (record.Properties.empty()) {
    text += "std::span<const " + cppName + "* const> " + table + "::Rows() { return {}; }\n";
  } else {
    text += "std::span<const " + cppName + "* const> " + table + "::Rows() {\n";
    // The array's size and its entries come from the same properties, so they match. The first
    // call to the generated Rows() builds each key of the table.
    text +=
        "  static const std::array<const " + cppName + "*, " + std::to_string(record.Properties.size()) + "> rows{\n";
    for (const auto& [id, name] : record.Properties) text += "      &" + FieldName(name) + "Key(),\n";
    text += "  };\n  return rows;\n}\n";
  }
  text += "\n}  // namespace game\n";
  return text;
}

}  // namespace

// Slashes and spaces become underscores, so "Levels/Level 1" gives Levels_Level_1. Other
// characters are kept and then checked, so a name with a '!' is refused rather than altered.
std::string FieldName(const std::string& rowName) {
  std::string field;
  for (const char c : rowName) {
    if (c == '/' || c == ' ') {
      field += '_';
    } else {
      field += c;
    }
  }
  // The emptiness test guards field[0]. The cast is needed because isalpha is undefined for
  // negative values, which a plain char may hold. Requiring a letter also refuses "/Wood", which
  // would become _Wood.
  const bool startsWell = !field.empty() && (std::isalpha(static_cast<unsigned char>(field[0])) != 0);
  bool legal = startsWell;
  for (const char c : field) legal = legal && (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_');
  if (!legal) throw std::invalid_argument("the row \"" + rowName + "\" makes no identifier (" + field + ")");
  return field;
}

std::vector<GeneratedFile> WriteKeyTable(const brevix::BXGenerationData& record) {
  const KeyClass& key = KeyClassOf(record);
  // "A/B" and "A B" make the same field: refuse a table that would declare one twice.
  std::map<std::string, std::string> rowOfField;
  for (const auto& [id, name] : record.Properties) {
    // On a clash emplace keeps the earlier entry, so entry->second is still the first row's name
    // and the message can quote both rows.
    const auto [entry, added] = rowOfField.emplace(FieldName(name), name);
    if (!added) {
      throw std::invalid_argument("the rows \"" + entry->second + "\" and \"" + name + "\" make the same identifier (" +
                                  entry->first + ")");
    }
  }
  // The header comes first and the source second, an order callers can index by. Each name has
  // passed FieldName by now, so neither text meets a row it would refuse.
  return {{record.FileName + ".h", Header(record, key)}, {record.FileName + ".cpp", Source(record, key)}};
}

}  // namespace keytables
