/*
 * Keeps a popup in step with task events, animating the panel when the task is a new one. Each
 * update is first stored as the latest task and progress, and drawing goes through DrawLatest,
 * which reads that stored pair. An update therefore draws either at once or from the middle of a
 * shrink-and-grow sequence, and in both cases shows the newest values. The close event clears the
 * stored task and closes the screen.
 */
#include "game/ui/TaskPopupView.h"

#include <string>

#include "game/data/GameEvents.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace game {

namespace {

constexpr float kShrinkSeconds = 0.2f;
constexpr float kGrowSeconds = 0.3f;

}  // namespace

const platform::Registered TaskPopupView::registration_ =
    platform::Reflect<TaskPopupView>("TaskPopupView")
        .Base<brevix::PopUpView>()
        .Field("popUpRectTransform", &TaskPopupView::popUpRectTransform)
        .Field("magnifierIconObject", &TaskPopupView::magnifierIconObject)
        .Field("taskIcon", &TaskPopupView::taskIcon)
        .Field("taskDescription", &TaskPopupView::taskDescription)
        .Field("progressBarImage", &TaskPopupView::progressBarImage)
        .Field("progressText", &TaskPopupView::progressText)
        .Inject("_eventsService", &TaskPopupView::_eventsService)
        .Inject("tweens", &TaskPopupView::tweens_)
        .Register();

void TaskPopupView::PostInit() {
  PopUpView::PostInit();
  if (_eventsService == nullptr) return;
  updateSubscription_ = GameEvents::UI_UpdateTaskProgress.AddScopedListener(
      *_eventsService, [this](const brevix::BXEvent&, const IGameTask* task, int progress, bool isNewTask) {
        OnUpdateTaskProgress(task, progress, isNewTask);
      });
  closeSubscription_ =
      GameEvents::UI_CloseTaskPopup.AddScopedListener(*_eventsService, [this](const brevix::BXEvent&) {
        // Cleared before closing, so that a swap still running finds no task in its callback and
        // draws nothing.
        latestTask_ = nullptr;
        CloseScreen();
      });
}

// Asks the tween engine about the last swap's handle, so there is no flag to reset when a swap
// ends or is killed.
bool TaskPopupView::IsSwapping() const {
  const platform::Tweens* tweens = brevix::ModuleOf(tweens_);
  return tweens != nullptr && tweens->IsActive(swap_);
}

void TaskPopupView::OnUpdateTaskProgress(const IGameTask* task, int progress, bool isNewTask) {
  ShowScreen();
  latestTask_ = task;
  latestProgress_ = progress;
  platform::Tweens* tweens = brevix::ModuleOf(tweens_);
  // Progress on the same task is drawn at once, even during a swap; the swap's callback later
  // draws the latest values again.
  if (!isNewTask || !popUpRectTransform || tweens == nullptr) {
    DrawLatest();
    return;
  }
  // A swap under way gives way to this one, which starts from the panel's scale as it stands.
  tweens->Kill(swap_);
  platform::Transform& panel = popUpRectTransform->GetTransform();
  // The content changes at scale 0, after 0.2 s, so the old task is not seen turning into the new
  // one; growing back takes another 0.3 s. The callback captures no task, which lets an update
  // that arrives while shrinking take effect.
  const platform::Sequence swap =
      tweens->CreateSequence()
          .Append(tweens->Scale(panel, 0.0f, kShrinkSeconds))
          .AppendCallback([this] { DrawLatest(); })
          .Append(tweens->Scale(panel, 1.0f, kGrowSeconds).SetEase(platform::Ease::OutBack));
  swap_ = swap.Handle();
}

void TaskPopupView::DrawLatest() { UpdateView(latestTask_, latestProgress_); }

void TaskPopupView::UpdateView(const IGameTask* task, int progress) {
  // Reached with null when a swap's callback fires after the close event.
  if (task == nullptr) return;
  const int target = task->GetTaskTargetValue();
  if (taskIcon) taskIcon->SetSprite(task->GetTaskIcon());
  if (taskDescription) taskDescription->SetText(task->GetTaskDescription());
  if (progressBarImage) {
    // A task done at 0 is full rather than a division by zero; the image keeps the fill within [0, 1].
    progressBarImage->SetFillAmount(target > 0 ? static_cast<float>(progress) / static_cast<float>(target) : 1.0f);
  }
  // Progress 3 of 12 fills a quarter of the bar and reads "3/12". The text is not capped, so 15 of
  // 12 reads "15/12".
  if (progressText) progressText->SetText(std::to_string(progress) + "/" + std::to_string(target));
  if (magnifierIconObject) magnifierIconObject->SetActive(task->GetNavigationTarget() != nullptr);
}

}  // namespace game
