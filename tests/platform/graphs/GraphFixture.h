#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GraphTestTasks.h"
#include "platform/assets/AssetFile.h"
#include "platform/core/Engine.h"
#include "platform/graphs/GraphReader.h"
#include "tests/support/LogCapture.h"

namespace platform::graphs::testing {

// An engine for the frame count and the error report, the journal emptied,
// and graphs read from JSON text.
class GraphFixture : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }

  std::unique_ptr<Graph> Read(const std::string& text, const std::string& file = "graphs/Test.json") {
    return ReadGraph(ParseAssetJson(text, file), file);
  }

  // Starts the graph and updates it `frames` times.
  static void Run(Graph& graph, int frames) {
    for (int i = 0; i < frames; ++i) graph.Update();
  }

  std::vector<std::string> TakeJournal() { return std::exchange(Journal(), {}); }

  Engine engine;
  platform::testing::LogCapture log;
};

}  // namespace platform::graphs::testing
