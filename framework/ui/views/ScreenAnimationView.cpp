/*
 * Runs the show and close requests of a screen as coroutines that may span many frames.
 * OnShowScreen and OnCloseScreen start RunShow or RunClose with the latest request number. The run
 * sets the canvas group, awaits PlayAnimations through a virtual hook and reports the end to the
 * base class. Runs can overlap and share the one canvas group, so each compares its number with
 * LatestRequest after the wait.
 */
#include "framework/ui/views/ScreenAnimationView.h"

#include "framework/ui/views/CanvasGroupVisibility.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"

namespace brevix {

const platform::Registered ScreenAnimationView::registration_ =
    platform::Reflect<ScreenAnimationView>("ScreenAnimationView")
        .Base<BXScreenView>()
        .Field("hideByDefault", &ScreenAnimationView::hideByDefault)
        .Field("showAnimations", &ScreenAnimationView::showAnimations)
        .Field("closeAnimations", &ScreenAnimationView::closeAnimations)
        .Inject("tweens", &ScreenAnimationView::tweens_)
        .Register();

void ScreenAnimationView::PreInit() { _canvasGroup = GetGameObject().GetBehaviour<platform::ui::CanvasGroup>(); }

void ScreenAnimationView::Init() {
  platform::ui::CanvasGroup* group = _canvasGroup.Get();
  if (group == nullptr) return;
  SetCanvasGroupVisible(*group, !hideByDefault);
  if (!hideByDefault) ScreenShownCallback();
}

void ScreenAnimationView::OnShowScreen() {
  if (!_canvasGroup) return;
  Start(RunShow(LatestRequest()));
}

void ScreenAnimationView::OnCloseScreen() {
  if (!_canvasGroup) return;
  Start(RunClose(LatestRequest()));
}

void ScreenAnimationView::Start(platform::Task<> run) {
  // The service's event does not wait for the run; what the run throws before
  // its first wait must not break the event's other listeners either.
  try {
    run.Forget();
  } catch (...) {
    // A view without an owner has no engine to report to, so the error goes to the log.
    if (HasOwner()) {
      GetGameObject().GetEngine().ReportError(std::current_exception(), this);
    } else {
      platform::Log::Exception(std::current_exception(), this);
    }
  }
}

platform::Task<> ScreenAnimationView::RunShow(std::uint64_t request) {
  co_await platform::BindOwner(*this);
  platform::ui::CanvasGroup* group = _canvasGroup.Get();
  if (group == nullptr) co_return;
  group->SetAlpha(1.0f);
  // Interactability tells whether the screen was hidden, as opacity has just been set to 1.
  // RunClose clears it first, so a show that arrives during a close plays its animations too.
  if (!group->Interactable()) {
    co_await OnShowAnimation();
    // If show 3 is still animating when close 4 arrives, it stops here and the group stays
    // non-interactable, as the close set it.
    if (request != LatestRequest()) co_return;
    // Fetched again because the group may have been destroyed during the wait, which would leave
    // the earlier pointer dangling.
    group = _canvasGroup.Get();
    if (group == nullptr) co_return;
  }
  group->SetInteractable(true);
  group->SetBlocksRaycasts(true);
  ReportShown();
}

platform::Task<> ScreenAnimationView::RunClose(std::uint64_t request) {
  co_await platform::BindOwner(*this);
  platform::ui::CanvasGroup* group = _canvasGroup.Get();
  if (group == nullptr) co_return;
  group->SetInteractable(false);
  group->SetBlocksRaycasts(false);
  // A group that is already transparent, such as one hidden by Init, goes straight to the report.
  if (group->Alpha() != 0.0f) {
    co_await OnCloseAnimation();
    if (request != LatestRequest()) co_return;
    group = _canvasGroup.Get();
    if (group == nullptr) co_return;
  }
  // Set here as well, so the group ends transparent whatever opacity the animations left, or when
  // the list is empty.
  group->SetAlpha(0.0f);
  ReportClosed();
}

platform::Task<> ScreenAnimationView::OnShowAnimation() { return PlayAnimations(closeAnimations, showAnimations); }

platform::Task<> ScreenAnimationView::OnCloseAnimation() { return PlayAnimations(showAnimations, closeAnimations); }

// Both lists are taken by value: the coroutine keeps its own copies, which stay valid across its
// waits even if the view's lists change.
platform::Task<> ScreenAnimationView::PlayAnimations(std::vector<platform::ObjRef<IBXScreenAnimation>> reset,
                                                     std::vector<platform::ObjRef<IBXScreenAnimation>> play) {
  co_await platform::BindOwner(*this);
  for (const auto& animation : reset) {
    if (IBXScreenAnimation* effect = animation.Get()) effect->Reset();
  }
  // Each run waits on its own tasks: a newer run must not clear or reuse the list an older one waits on.
  std::vector<platform::Task<>> tasks;
  tasks.reserve(play.size());
  for (const auto& animation : play) {
    if (IBXScreenAnimation* effect = animation.Get()) {
      tasks.push_back(effect->DoAction(_canvasGroup.Get(), ModuleOf(tweens_)));
    }
  }
  // An error does not cut the waiting short. If the second of three effects fails, the third is
  // still awaited, and then the first error is rethrown; later errors are dropped.
  std::exception_ptr firstError;
  for (platform::Task<>& task : tasks) {
    try {
      co_await task;
    } catch (const platform::TaskCanceled&) {
      // The effect's object went away, and the effect with it.
    } catch (...) {
      if (!firstError) firstError = std::current_exception();
    }
  }
  if (firstError) std::rethrow_exception(firstError);
}

}  // namespace brevix
