#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/Animators.h"
#include "platform/animation/IAnimationEventReceiver.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "tests/support/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace platform::animation::testing {

// Hears the object's animation events with the frame they arrived in.
class EventRecorder final : public Behaviour, public IAnimationEventReceiver {
 public:
  void SendEvent(std::string_view value) override {
    heard.emplace_back(GetGameObject().GetEngine().GetTime().FrameCount(), std::string(value));
  }
  [[nodiscard]] std::vector<std::int64_t> FramesOf(std::string_view value) const {
    std::vector<std::int64_t> frames;
    for (const auto& [frame, text] : heard) {
      if (text == value) frames.push_back(frame);
    }
    return frames;
  }
  std::vector<std::pair<std::int64_t, std::string>> heard;
};

// An engine with its animators reading controller and clip files from a folder of the test's own.
class AnimatorFixture : public ::testing::Test {
 protected:
  void Write(const std::string& key, std::string_view text) {
    const auto file = folder_ / key;
    std::filesystem::create_directories(file.parent_path());
    platform::testing::WriteFile(file, text);
  }

  // An object with a child "Body" holding a child "Arm", an event recorder and an animator.
  Animator& Animated(const std::string& controller) {
    GameObject& object = engine_.CreateGameObject("Animated");
    GameObject& body = engine_.CreateGameObject("Body", object);
    engine_.CreateGameObject("Arm", body);
    recorder_ = &object.AddBehaviour<EventRecorder>();
    auto& animator = object.AddBehaviour<Animator>();
    animator.SetControllerRef(AnimatorControllerRef(controller));
    return animator;
  }

  static GameObject& Child(const Animator& animator, std::string_view path) {
    GameObject* node = &animator.GetGameObject();
    while (!path.empty()) {
      const std::size_t slash = path.find('/');
      node = node->FindChild(path.substr(0, slash));
      path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return *node;
  }

  platform::testing::LogCapture log_;
  platform::testing::TempFolder folder_{"ts-animation"};
  Engine engine_;
  Animators animators_{engine_, folder_.Path()};
  EventRecorder* recorder_ = nullptr;
};

}  // namespace platform::animation::testing
