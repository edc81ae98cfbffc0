#include "framework/core/graphs/GraphTaskInjection.h"

#include "framework/core/context/BXContextRoot.h"
#include "framework/core/injection/BXContainer.h"

namespace brevix {

// Bridges graph initialisation and injection: the task goes to the container that exists at the
// call, and a missing one is reported as text.
std::optional<std::string> InjectGraphTask(platform::Object& task) {
  BXContainer* container = BXContextRoot::Container();
  if (container == nullptr) return "no context root has made the container the task takes its services from";
  container->Inject(&task);
  return std::nullopt;
}

}  // namespace brevix
