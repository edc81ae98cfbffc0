#pragma once

#include <string>
#include <utility>

#include "framework/core/keys/BXPrefab.h"
#include "framework/core/tags/BXTag.h"
#include "game/data/Sprite.h"
#include "platform/core/Reflect.h"

namespace game {

// One resource of the wallet: its tag, the pooled template of one loose item,
// its icon and the money one unit sells for.
class CraftResourceData {
 public:
  CraftResourceData() = default;
  CraftResourceData(std::string resourceName, brevix::BXTag tag, brevix::BXPrefab itemTemplate, Sprite icon, int price)
      : resourceName(std::move(resourceName)),
        tag(std::move(tag)),
        itemTemplate(std::move(itemTemplate)),
        icon(std::move(icon)),
        price(price) {}

  // Display name for the people authoring the data; the game does not show it.
  [[nodiscard]] const std::string& ResourceName() const { return resourceName; }
  [[nodiscard]] const brevix::BXTag& Tag() const { return tag; }
  [[nodiscard]] const brevix::BXPrefab& ItemTemplate() const { return itemTemplate; }
  [[nodiscard]] const Sprite& Icon() const { return icon; }
  // Money received per unit sold.
  [[nodiscard]] int Price() const { return price; }

 private:
  std::string resourceName;
  brevix::BXTag tag;
  brevix::BXPrefab itemTemplate;
  Sprite icon;
  int price = 0;

  static const platform::Registered registration_;
};

// A record's price, icon and item template, for a record that may be missing:
// then 0, no sprite and a None prefab, so a gap in the data shows as a missing
// item rather than a crash.
[[nodiscard]] int PriceOf(const CraftResourceData* record);
[[nodiscard]] Sprite IconOf(const CraftResourceData* record);
[[nodiscard]] brevix::BXPrefab PrefabOf(const CraftResourceData* record);

}  // namespace game
