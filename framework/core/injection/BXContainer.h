#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/core/injection/BXInjectableTypeInfo.h"
#include "framework/core/injection/IBXContainer.h"

namespace brevix {

// The container of a run. Binding errors: a null object is an
// ArgumentNullError naming "obj", a key bound twice a std::logic_error with
// the text "Object of this type already exists in the dependency container".
class BXContainer final : public platform::Object, public IBXContainer {
 public:
  // Binds itself under IBXContainer, so Bindings() starts with the container.
  BXContainer();
  // Lets go of the bindings last bound first: an object bound later may use
  // one bound before it (an engine module, a database) until it is gone.
  ~BXContainer() override;
  BXContainer(const BXContainer&) = delete;
  BXContainer& operator=(const BXContainer&) = delete;

  using IBXContainer::Bind;
  using IBXContainer::Inject;
  using IBXContainer::Resolve;

  void Inject() override;
  void Inject(platform::GameObject& gameObject, bool includeInactive) override;
  void Inject(platform::Object* targetObject) override;
  [[nodiscard]] platform::Object* Resolve(platform::TypeId type) const override;
  [[nodiscard]] std::vector<platform::Object*> Bindings() const override;
  void Bind(std::shared_ptr<platform::Object> obj) override;
  void Bind(platform::TypeId key, std::shared_ptr<platform::Object> obj) override;

  // Every bound object that is a T, in binding order.
  template <class T>
  [[nodiscard]] std::vector<T*> GetDependencies() const {
    std::vector<T*> found;
    for (const Binding& binding : dependencies) {
      if (auto* object = dynamic_cast<T*>(binding.object.get())) found.push_back(object);
    }
    return found;
  }

 private:
  struct Binding {
    platform::TypeId key;
    std::shared_ptr<platform::Object> object;
  };

  void Append(platform::TypeId key, std::shared_ptr<platform::Object> obj);

  std::vector<Binding> dependencies;
  std::unordered_map<platform::TypeId, std::size_t> keyIndex_;

  static const platform::Registered registration_;
};

}  // namespace brevix
