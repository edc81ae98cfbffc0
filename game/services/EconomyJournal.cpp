/*
 * Turns each wallet move into one line of text for the platform's info log. The functions keep no
 * state, so the order of the lines is simply the order of the calls.
 */
#include "game/services/EconomyJournal.h"

#include <string>

#include "platform/core/Log.h"

namespace game::economy_journal {

namespace {

void Write(const std::string& line) { platform::Log::Info("Economy: " + line); }

std::string Amount(int count, const brevix::BXTag& resource) { return std::to_string(count) + " " + resource.Name(); }

}  // namespace

void Picked(const brevix::BXTag& resource, int count) { Write("picked " + Amount(count, resource)); }

void Paid(const brevix::BXTag& resource, int count, int buildingId, int level) {
  Write("paid " + Amount(count, resource) + " into building " + std::to_string(buildingId) + " at level " +
        std::to_string(level));
}

void Sold(const brevix::BXTag& resource, int count, const brevix::BXTag& proceedsResource, int proceeds) {
  Write("sold " + Amount(count, resource) + " for " + Amount(proceeds, proceedsResource));
}

void Bought(std::string_view parameter, int level, const brevix::BXTag& priceResource, int price) {
  Write("bought level " + std::to_string(level) + " of " + std::string(parameter) + " for " +
        Amount(price, priceResource));
}

void ProgressReset(std::span<const std::pair<const brevix::BXTag*, int>> emptied) {
  std::string amounts;
  // The separator is empty on the first pass, so 10 and 4 join as "10 ..., 4 ...". An empty span
  // leaves nothing after "empties". Each tag pointer is dereferenced, so none may be null.
  for (const auto& [resource, count] : emptied) amounts += (amounts.empty() ? "" : ", ") + Amount(count, *resource);
  Write("progress reset empties " + amounts);
}

}  // namespace game::economy_journal
