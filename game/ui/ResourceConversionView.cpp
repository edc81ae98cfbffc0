/*
 * Shows one resource's count with its money value and sells the whole stack on request. Drawing
 * and selling both start with ReadWallet, which refreshes the cached count and price, and Proceeds
 * then works from those two fields alone. A sale goes through the journal, then the exchange of
 * goods for money, then the task event. SellResource does not touch the labels, so its callers
 * follow it with UpdateView.
 */
#include "game/ui/ResourceConversionView.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "game/data/GameEvents.h"
#include "game/data/generated/BXTags.h"
#include "game/services/EconomyJournal.h"
#include "game/services/WriteTogetherIfSaved.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

namespace game {

const platform::Registered ResourceConversionView::registration_ =
    platform::Reflect<ResourceConversionView>("ResourceConversionView")
        .Base<brevix::BXView>()
        .Field("resourceTag", &ResourceConversionView::resourceTag)
        .Field("fromResourceCountLabel", &ResourceConversionView::fromResourceCountLabel)
        .Field("toResourceCountLabel", &ResourceConversionView::toResourceCountLabel)
        .Field("sellResourcesButtonView", &ResourceConversionView::sellResourcesButtonView)
        .Inject("_craftResourcesService", &ResourceConversionView::_craftResourcesService)
        .Inject("_eventsService", &ResourceConversionView::_eventsService)
        .Inject("_saveService", &ResourceConversionView::_saveService)
        .Register();

void ResourceConversionView::PostInit() {
  BXView::PostInit();
  if (!sellResourcesButtonView) return;
  // The button view hooked its own click (the service's event) in its Init, so that one runs first.
  if (platform::ui::Button* control = sellResourcesButtonView->GetButton()) {
    sellClick_ = control->OnClick().Subscribe([this] {
      SellResource();
      UpdateView();
    });
  }
}

// With no record the price becomes 0 while the count is still the real one. With no service both
// fields keep their previous values, 0 at first.
bool ResourceConversionView::ReadWallet() {
  if (_craftResourcesService == nullptr) return false;
  _resourceCount = _craftResourcesService->GetResourceCount(resourceTag);
  const CraftResourceData* data = _craftResourcesService->GetCraftResourceData(resourceTag);
  _resourcePrice = data != nullptr ? data->Price() : 0;
  return data != nullptr;
}

int ResourceConversionView::Proceeds() const {
  // Widened before multiplying, since the product can exceed an int: 50000 units at 50000 each
  // make 2500000000, which the clamp cuts to 2147483647 where int has 32 bits.
  const std::int64_t proceeds = static_cast<std::int64_t>(_resourceCount) * _resourcePrice;
  return static_cast<int>(
      std::clamp<std::int64_t>(proceeds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void ResourceConversionView::UpdateView() {
  // The result is ignored on purpose of display: a resource with no record is drawn as its count
  // and a value of 0, and only an attempt to sell it is logged.
  ReadWallet();
  if (fromResourceCountLabel) fromResourceCountLabel->SetText(std::to_string(_resourceCount));
  if (toResourceCountLabel) toResourceCountLabel->SetText(std::to_string(Proceeds()));
}

void ResourceConversionView::SellResource() {
  const bool priced = ReadWallet();
  // Tested before the price, so selling an empty row stays silent even when its resource has no
  // record.
  if (_resourceCount < 1) return;
  if (!priced) {
    // Selling it would take the resource and give nothing: keep it and say why.
    platform::Log::Error("Can't sell " + resourceTag.Name() + ": it has no record in the craft resources database",
                         this);
    return;
  }
  // Local copies keep the journal, the exchange and the event on the same amounts, even if another
  // ReadWallet refreshes the fields meanwhile.
  const int sold = _resourceCount;
  const int proceeds = Proceeds();
  economy_journal::Sold(resourceTag, sold, BXTags::Resource_Money, proceeds);
  // Both counts are saved together: a crash between them would lose the goods without the money.
  auto exchange = [&] {
    // The lambda holds both amounts by reference, so it has to run before this method returns.
    _craftResourcesService->AddResource(resourceTag, -sold);
    _craftResourcesService->AddResource(BXTags::Resource_Money, proceeds);
  };
  WriteTogetherIfSaved(_saveService, exchange);
  // The event carries units, not money: selling 12 at a price of 5 reports 12, not 60.
  if (_eventsService != nullptr)
    GameEvents::GameTask_UpdateSellResourceTask.Broadcast(*_eventsService, resourceTag, sold);
}

}  // namespace game
