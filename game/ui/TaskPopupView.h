#pragma once

#include "framework/core/events/IBXEventsService.h"
#include "framework/core/injection/BXEngineModule.h"
#include "framework/ui/views/PopUpView.h"
#include "game/world/components/IGameTask.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Signal.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {
class Tweens;
}  // namespace platform

namespace game {

// The current level task: icon, description, progress bar and
// "{progress}/{target}", with a magnifier when the task has a place to point
// at. The task chain opens and refreshes it through the messenger and closes
// it when the chain ends. A new task swaps in with the panel shrinking away
// and growing back; the panel always ends up drawing the latest update,
// whatever arrives while it swaps.
class TaskPopupView final : public brevix::PopUpView {
 public:
  // Authored.
  platform::ObjRef<platform::ui::RectTransform> popUpRectTransform;
  platform::ObjRef<platform::GameObject> magnifierIconObject;
  platform::ObjRef<platform::ui::Image> taskIcon;
  platform::ObjRef<platform::ui::Text> taskDescription;
  platform::ObjRef<platform::ui::Image> progressBarImage;
  platform::ObjRef<platform::ui::Text> progressText;

  void OnUpdateTaskProgress(const IGameTask* task, int progress, bool isNewTask);
  [[nodiscard]] bool IsSwapping() const;

 protected:
  void PostInit() override;

 private:
  void UpdateView(const IGameTask* task, int progress);
  void DrawLatest();

  brevix::IBXEventsService* _eventsService = nullptr;
  const IGameTask* latestTask_ = nullptr;
  int latestProgress_ = 0;
  platform::TweenHandle swap_;

  platform::Subscription updateSubscription_;
  platform::Subscription closeSubscription_;

  // The tween engine bound in the container; without one the effects are skipped.
  brevix::BXEngineModule<platform::Tweens>* tweens_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
