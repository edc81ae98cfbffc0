/*
 * Ties the graph owners on the view's game object to the view's lifetime. Both methods query the
 * object again instead of keeping a list, so the stop pass covers the owners found at destruction,
 * not those found at start.
 */
#include "framework/core/graphs/BXGraphOwnerView.h"

#include "platform/core/GameObject.h"
#include "platform/graphs/GraphOwner.h"

namespace brevix {

const platform::Registered BXGraphOwnerView::registration_ =
    platform::Reflect<BXGraphOwnerView>("BXGraphOwnerView").Base<BXView>().Register();

void BXGraphOwnerView::Init() {
  for (auto* owner : GetGameObject().GetBehaviours<platform::graphs::StateMachineOwner>()) owner->StartBehaviour();
  for (auto* owner : GetGameObject().GetBehaviours<platform::graphs::BehaviourTreeOwner>()) owner->StartBehaviour();
}

void BXGraphOwnerView::OnDestroyed() {
  for (auto* owner : GetGameObject().GetBehaviours<platform::graphs::StateMachineOwner>()) owner->StopBehaviour(true);
  for (auto* owner : GetGameObject().GetBehaviours<platform::graphs::BehaviourTreeOwner>()) owner->StopBehaviour(true);
}

}  // namespace brevix
