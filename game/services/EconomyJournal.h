#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "framework/core/tags/BXTag.h"

namespace game {

// One log line for each move of the wallet that the save store keeps only as
// a total: what was picked up, paid into a building, sold and bought, and the
// progress reset. Each line is written just before the store write it
// describes, so after a crash the store holds every line's change but at most
// the last one's; with the saved totals the lines account for every unit.
//
// Lines read "Economy: " followed by one of
//   picked <count> <resource>
//   paid <count> <resource> into building <id> at level <level>
//   sold <count> <resource> for <count> <resource>
//   bought level <level> of <parameter> for <count> <resource>
//   progress reset empties <count> <resource>, <count> <resource>, ...
namespace economy_journal {

void Picked(const brevix::BXTag& resource, int count);
void Paid(const brevix::BXTag& resource, int count, int buildingId, int level);
void Sold(const brevix::BXTag& resource, int count, const brevix::BXTag& proceedsResource, int proceeds);
void Bought(std::string_view parameter, int level, const brevix::BXTag& priceResource, int price);
// What the wallet held of each resource the reset empties.
void ProgressReset(std::span<const std::pair<const brevix::BXTag*, int>> emptied);

}  // namespace economy_journal
}  // namespace game
