#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/keys/BXGenerationData.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace brevix {

// Base of every data asset of the game. Its authored fields are those of its
// class registration; a database with a remote key can take new values for
// them from the remote configuration before it is bound.
class BXDatabase : public platform::Object {
 public:
  // Display title ("Events", "Tags").
  [[nodiscard]] virtual std::string Title() const = 0;
  // Key of the database's entry in the remote configuration; empty: none.
  [[nodiscard]] virtual std::string RemoteKey() const { return {}; }
  // The records of the constant tables generated from this database.
  [[nodiscard]] virtual std::vector<BXGenerationData> Generate() const { return {}; }
  [[nodiscard]] std::vector<BXGenerationData> GetGenerationData() const { return Generate(); }

  // Overwrites the fields named in a JSON object; the others keep their
  // values. A text that is not a JSON object, or a field whose value does not
  // fit, is logged and left out.
  virtual void UpdateRemoteData(std::string_view json);

  // The remote step run before binding: with a remote key, reads its JSON
  // entry ("{}" when absent) through `readRemoteJson(key, fallback)` and
  // applies a non-empty text.
  using RemoteJsonReader = std::function<std::string(const std::string& key, const std::string& fallback)>;
  void ApplyRemoteOverride(const RemoteJsonReader& readRemoteJson);

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
