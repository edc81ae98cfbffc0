// The framework's key types as blackboard variable types, so graph files can
// keep a scene, a screen or an event in a variable that tasks read.
#include "framework/core/events/BXEvent.h"
#include "framework/core/keys/BXButton.h"
#include "framework/core/keys/BXPrefab.h"
#include "framework/core/keys/BXScene.h"
#include "framework/core/keys/BXScenesGroup.h"
#include "framework/core/keys/BXScreen.h"
#include "framework/core/keys/BXToggle.h"
#include "framework/core/tags/BXTag.h"
#include "platform/graphs/Blackboard.h"

namespace brevix {
namespace {

bool RegisterKeyVariableTypes() {
  auto& types = platform::graphs::VariableTypes::Instance();
  types.Add<BXEvent>("BXEvent");
  types.Add<BXScene>("BXScene");
  types.Add<BXScenesGroup>("BXScenesGroup");
  types.Add<BXScreen>("BXScreen");
  types.Add<BXButton>("BXButton");
  types.Add<BXToggle>("BXToggle");
  types.Add<BXTag>("BXTag");
  types.Add<BXPrefab>("BXPrefab");
  return true;
}

const bool kKeyVariableTypes = RegisterKeyVariableTypes();

}  // namespace
}  // namespace brevix
