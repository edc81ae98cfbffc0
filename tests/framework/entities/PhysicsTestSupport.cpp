/*
 * Adds sphere-shaped entity objects on the target layer to the entity fixture, along with helpers
 * that build and print sets of packed handles.
 */
#include "PhysicsTestSupport.h"

namespace brevix {
void PrintTo(const PackedEntitySet& set, std::ostream* out) {
  *out << "{";
  // Prints id and generation, as in { 3#1 3#2 }, so that two generations of one id can be told
  // apart.
  for (const auto handle : set) *out << " " << handle.id << "#" << handle.gen;
  *out << " }";
}
}  // namespace brevix

namespace brevix::entities_test {

BXEntity& PhysicsFixture::MakeSphereEntity(const std::string& name, platform::Vec3 position, float radius,
                                           platform::GameObject* parent) {
  BXEntity& view = MakeEntityObject(name, parent);
  view.GetGameObject().SetLayer(kTargetLayer);
  view.GetTransform().SetPosition(position);
  AddSphere(view.GetGameObject(), radius);
  return view;
}

platform::SphereCollider& PhysicsFixture::AddSphere(platform::GameObject& object, float radius, bool trigger) {
  auto& sphere = object.AddBehaviour<platform::SphereCollider>();
  sphere.SetRadius(radius);
  sphere.SetIsTrigger(trigger);
  return sphere;
}

PackedEntitySet PhysicsFixture::SetOf(std::initializer_list<const BXEntity*> views) {
  PackedEntitySet set;
  // The handle is read at once, so call this only after the step that makes the views' entities.
  for (const BXEntity* view : views) set.Add(view->PackedEntity());
  return set;
}

}  // namespace brevix::entities_test
