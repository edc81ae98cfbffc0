#pragma once

#include <string>
#include <vector>

#include "framework/core/keys/BXGenerationData.h"

namespace keytables {

// One generated file: its name inside the generated folder and its text.
struct GeneratedFile {
  std::string name;
  std::string text;
};

// The header and the source of the constant table a database's generation
// record describes. Throws std::invalid_argument for a key class the game has
// no table form for, a row whose name makes no identifier, or two rows that
// make the same one.
[[nodiscard]] std::vector<GeneratedFile> WriteKeyTable(const brevix::BXGenerationData& record);

// The field name of a row: each "/" and each space becomes "_" (never a doubled
// underscore, which C++ reserves).
[[nodiscard]] std::string FieldName(const std::string& rowName);

}  // namespace keytables
