#pragma once

#include "framework/core/context/BXView.h"
#include "framework/core/events/IBXEventsService.h"
#include "framework/core/tags/BXTag.h"
#include "game/services/CraftResourcesService.h"
#include "game/services/SaveService.h"
#include "game/ui/SellResourceButtonView.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Signal.h"
#include "platform/ui/Text.h"

namespace game {

// One row of the selling popup: how much of a resource the player holds and
// the money it fetches; its button sells all of it. Each sale is reported to
// the task chain with the units sold.
class ResourceConversionView final : public brevix::BXView {
 public:
  // Authored.
  brevix::BXTag resourceTag;
  platform::ObjRef<platform::ui::Text> fromResourceCountLabel;
  platform::ObjRef<platform::ui::Text> toResourceCountLabel;
  platform::ObjRef<SellResourceButtonView> sellResourcesButtonView;

  [[nodiscard]] const brevix::BXTag& ResourceTag() const { return resourceTag; }

  void UpdateView();
  // Sells every unit held; nothing when none is, or the resource has no price record.
  void SellResource();

 protected:
  void PostInit() override;

 private:
  // Reads the count and the price; false when the resource has no record.
  bool ReadWallet();
  // The money the count fetches, within what the wallet can hold.
  [[nodiscard]] int Proceeds() const;

  CraftResourcesService* _craftResourcesService = nullptr;
  brevix::IBXEventsService* _eventsService = nullptr;
  SaveService* _saveService = nullptr;
  int _resourceCount = 0;
  int _resourcePrice = 0;

  platform::Subscription sellClick_;

  static const platform::Registered registration_;
};

}  // namespace game
