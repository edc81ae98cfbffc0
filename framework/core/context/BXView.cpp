/*
 * Drives a view from creation to PostInit. OnStarted asks the current container for injection if
 * nobody did so earlier; the injection sets `_container` and calls _inject, which runs Init and
 * then schedules PostInit for the next frame.
 */
#include "framework/core/context/BXView.h"

#include <stdexcept>

#include "framework/core/context/BXContextRoot.h"
#include "framework/core/injection/BXContainer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace brevix {

namespace {

// With an owner the engine gets the error; a view without one has no engine to reach, so the error
// goes straight to the log.
void Report(const std::exception_ptr& error, const platform::Behaviour& view) {
  if (view.HasOwner()) {
    view.GetGameObject().GetEngine().ReportError(error, &view);
  } else {
    platform::Log::Exception(error, &view);
  }
}

}  // namespace

const platform::Registered BXView::registration_ = platform::Reflect<BXView>("BXView")
                                                       .Base<platform::Behaviour>()
                                                       .Base<IBXInjectable>()
                                                       .Inject("_container", &BXView::_container)
                                                       .InjectMethod("_inject", &BXView::_inject)
                                                       .Register();

void BXView::OnCreated() { PreInit(); }

void BXView::OnStarted() {
  // A container already set means the view was injected earlier; a second injection would run Init
  // again.
  if (_container != nullptr) return;
  BXContainer* container = BXContextRoot::Container();
  if (container == nullptr) throw std::logic_error("A view started before any context root made a container");
  container->Inject(this);
}

void BXView::_inject() {
  try {
    // Caught here so that one failing view does not break off the injection that called it. The
    // return below keeps PostInit from being scheduled.
    Init();
  } catch (...) {
    Report(std::current_exception(), *this);
    return;
  }
  // Nobody awaits this task, so it is let go and runs on by itself.
  RunPostInitNextTurn().Forget();
}

platform::Task<> BXView::RunPostInitNextTurn() {
  // Bound to the view before the wait, so that destroying the view during that frame keeps
  // PostInit from running on it.
  co_await platform::BindOwner(*this);
  co_await platform::NextFrame();
  PostInit();
}

}  // namespace brevix
