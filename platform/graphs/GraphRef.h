#pragma once

#include "platform/assets/AssetRef.h"

namespace platform::graphs {

struct GraphAsset {};
// A graph file under the assets folder: "graphs/LevelFlow.json".
using GraphRef = AssetRef<GraphAsset>;

}  // namespace platform::graphs
