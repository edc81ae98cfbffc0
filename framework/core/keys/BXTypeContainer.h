#pragma once

#include <string>

#include "platform/core/Reflect.h"

namespace brevix {

// The editor's entry behind a key: every database entry and group entry
// derives from it. An entry gets its id the first time it is written and
// keeps it from then on.
class BXTypeContainer {
 public:
  virtual ~BXTypeContainer() = default;

  [[nodiscard]] const std::string& Id() const { return _id; }
  [[nodiscard]] const std::string& Name() const { return _name; }

  // Called by whoever writes the entry, before writing: a blank id gets a fresh GUID.
  virtual void OnBeforeSerialize();
  virtual void OnAfterDeserialize() {}

 protected:
  BXTypeContainer() = default;
  BXTypeContainer(std::string name, std::string id) : _name(std::move(name)), _id(std::move(id)) {}
  BXTypeContainer(const BXTypeContainer&) = default;
  BXTypeContainer(BXTypeContainer&&) noexcept = default;
  BXTypeContainer& operator=(const BXTypeContainer&) = default;
  BXTypeContainer& operator=(BXTypeContainer&&) noexcept = default;

 private:
  std::string _name;
  std::string _id;

  static const platform::Registered registration_;
};

}  // namespace brevix
