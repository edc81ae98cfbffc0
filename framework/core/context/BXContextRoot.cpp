/*
 * Starts a context in two stages: OnCreated makes a container, has it filled and injects it, and
 * OnStarted hands it to Init. The containers sit in one process-wide list whose last element is
 * the current one.
 */
#include "framework/core/context/BXContextRoot.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/core/context/BXDebug.h"
#include "framework/core/injection/BXContainer.h"
#include "platform/core/Engine.h"

namespace brevix {

namespace {

// A function-local static is built on first use, so it does not depend on the initialization order
// of other source files.
std::vector<std::shared_ptr<BXContainer>>& MadeContainers() {
  static std::vector<std::shared_ptr<BXContainer>> containers;
  return containers;
}

}  // namespace

const platform::Registered BXContextRoot::registration_ = platform::Reflect<BXContextRoot>("BXContextRoot")
                                                              .Base<platform::Behaviour>()
                                                              .Field("_debug", &BXContextRoot::_debug)
                                                              .Register();

BXContainer* BXContextRoot::Container() {
  const auto& containers = MadeContainers();
  return containers.empty() ? nullptr : containers.back().get();
}

void BXContextRoot::ReleaseContainers() { MadeContainers().clear(); }

void BXContextRoot::OnCreated() {
  const platform::AppState& app = GetGameObject().GetEngine().App();
  // Set before PreInit and Setup so that their log lines already obey the switch. In the editor
  // `_debug` alone decides.
  BXDebug::SetDebug(app.isEditor ? _debug : app.isDevelopmentBuild);
  // Stored before PreInit, so code run from there on can already reach it through Container().
  MadeContainers().push_back(std::make_shared<BXContainer>());
  BXContainer& container = *Container();
  PreInit();
  Setup(container);
  // Runs after Setup, when the concrete root has made its bindings.
  container.Inject();
}

void BXContextRoot::OnStarted() {
  BXContainer* container = Container();
  // Null here means the list was emptied by ReleaseContainers between creation and start, or
  // OnCreated did not run.
  if (container == nullptr) throw std::logic_error("The context root started without a container");
  Init(*container);
}

}  // namespace brevix
