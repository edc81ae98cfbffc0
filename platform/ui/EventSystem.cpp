#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <array>
#include <exception>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/Graphic.h"

namespace platform::ui {

namespace {

// The first live behaviour implementing `Handler` on the object or above it.
template <class Handler>
GameObject* FindHandlerObject(GameObject* start) {
  for (GameObject* node = start; node != nullptr; node = node->Parent()) {
    for (const auto& behaviour : node->Behaviours()) {
      if (behaviour->IsActiveAndEnabled() && dynamic_cast<Handler*>(behaviour.get()) != nullptr) return node;
    }
  }
  return nullptr;
}

// Sends to every live behaviour of the object implementing `Handler`, in order;
// what one throws is reported and the others still run. The receivers are
// gathered first, since a handler may add or remove behaviours; an object has
// a handler or two, so they stay on the stack and a drag allocates nothing.
template <class Handler, class Send>
void SendTo(Engine& engine, GameObject* object, Send send) {
  if (object == nullptr) return;
  constexpr std::size_t kOnStack = 8;
  std::array<ObjRef<Behaviour>, kOnStack> firstReceivers;
  std::vector<ObjRef<Behaviour>> moreReceivers;
  std::size_t count = 0;
  for (const auto& behaviour : object->Behaviours()) {
    if (dynamic_cast<Handler*>(behaviour.get()) == nullptr) continue;
    if (count < kOnStack) {
      firstReceivers[count].Reset(behaviour.get());
    } else {
      moreReceivers.emplace_back(behaviour.get());
    }
    ++count;
  }
  const auto sendOne = [&](const ObjRef<Behaviour>& receiver) {
    Behaviour* behaviour = receiver.Get();
    if (behaviour == nullptr || !behaviour->IsActiveAndEnabled()) return;
    try {
      send(*dynamic_cast<Handler*>(behaviour));
    } catch (...) {
      engine.ReportError(std::current_exception(), behaviour);
    }
  };
  for (std::size_t index = 0; index < std::min(count, kOnStack); ++index) sendOne(firstReceivers[index]);
  for (const ObjRef<Behaviour>& receiver : moreReceivers) sendOne(receiver);
}

}  // namespace

EventSystem::EventSystem(Engine& engine)
    : engine_(&engine), raycaster_(engine), pauseChanged_(engine.PauseChanged().Subscribe([this](bool paused) {
        if (paused) Cancel();
      })) {}

EventSystem::~EventSystem() = default;

GameObject* EventSystem::PressedObject(int pointerId) const {
  const auto found = presses_.find(pointerId);
  return found == presses_.end() ? nullptr : found->second.pointerPress.Get();
}

bool EventSystem::IsOverCanvas(Vec2 position) const { return raycaster_.RaycastTop(position).has_value(); }

void EventSystem::PointerDown(Vec2 position, int pointerId) {
  // A press without a release in between: the earlier one ends without a click.
  if (presses_.contains(pointerId)) Release(pointerId, presses_.at(pointerId).position, false);
  UpdateCanvasLayout(*engine_);

  PointerEventData event;
  event.pointerId = pointerId;
  event.position = position;
  event.pressPosition = position;
  event.worldRay = raycaster_.ScreenRay(position);
  const auto hit = raycaster_.RaycastTop(position);
  GameObject* hitObject = hit ? &hit->graphic->GetGameObject() : nullptr;
  event.pointerCurrentRaycast.Reset(hitObject);
  event.pointerPressRaycast.Reset(hitObject);

  GameObject* pressed = FindHandlerObject<IPointerDownHandler>(hitObject);
  if (pressed == nullptr) pressed = FindHandlerObject<IPointerClickHandler>(hitObject);
  event.pointerPress.Reset(pressed);
  event.pointerDrag.Reset(FindHandlerObject<IDragHandler>(hitObject));
  presses_[pointerId] = event;

  SendTo<IPointerDownHandler>(*engine_, pressed, [&](IPointerDownHandler& handler) { handler.OnPointerDown(event); });
}

void EventSystem::PointerMove(Vec2 position, int pointerId) {
  const auto found = presses_.find(pointerId);
  if (found == presses_.end()) return;
  PointerEventData& press = found->second;
  if (position == press.position) return;
  UpdateCanvasLayout(*engine_);
  press.delta = position - press.position;
  press.position = position;
  press.dragging = true;
  press.worldRay = raycaster_.ScreenRay(position);
  const auto hit = raycaster_.RaycastTop(position);
  press.pointerCurrentRaycast.Reset(hit ? &hit->graphic->GetGameObject() : nullptr);
  // A copy: a handler may press or release pointers, which changes the table.
  const PointerEventData event = press;
  SendTo<IDragHandler>(*engine_, event.pointerDrag.Get(), [&](IDragHandler& handler) { handler.OnDrag(event); });
}

void EventSystem::PointerUp(Vec2 position, int pointerId) {
  if (!presses_.contains(pointerId)) return;
  PointerMove(position, pointerId);
  if (!presses_.contains(pointerId)) return;
  Release(pointerId, position, true);
}

void EventSystem::Cancel() {
  while (!presses_.empty()) {
    const auto first = presses_.begin();
    Release(first->first, first->second.position, false);
  }
}

void EventSystem::Release(int pointerId, Vec2 position, bool allowClick) {
  const auto found = presses_.find(pointerId);
  if (found == presses_.end()) return;
  PointerEventData event = found->second;
  presses_.erase(found);
  UpdateCanvasLayout(*engine_);
  event.delta = position - event.position;
  event.position = position;
  event.worldRay = raycaster_.ScreenRay(position);
  const auto hit = raycaster_.RaycastTop(position);
  GameObject* current = hit ? &hit->graphic->GetGameObject() : nullptr;
  event.pointerCurrentRaycast.Reset(current);

  GameObject* pressed = event.pointerPress.Get();
  SendTo<IPointerUpHandler>(*engine_, pressed, [&](IPointerUpHandler& handler) { handler.OnPointerUp(event); });
  if (!allowClick || pressed == nullptr) return;
  // The release must land on the object that took the press, not merely inside some other control.
  if (FindHandlerObject<IPointerClickHandler>(current) != pressed) return;
  SendTo<IPointerClickHandler>(*engine_, pressed,
                               [&](IPointerClickHandler& handler) { handler.OnPointerClick(event); });
}

}  // namespace platform::ui
