#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/analytics/BXCustomAnalyticsEvent.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "tests/support/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace game::testing {

using platform::testing::LogCapture;
using platform::testing::ReadLines;
using platform::testing::TempFolder;

// The lines of `file` from index `from` on.
inline std::vector<std::string> LinesFrom(const std::filesystem::path& file, std::size_t from) {
  std::vector<std::string> lines = ReadLines(file);
  if (from >= lines.size()) return {};
  return {lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end()};
}

// An event with any name and parameters.
class NamedEvent final : public brevix::BXCustomAnalyticsEvent {
 public:
  NamedEvent(std::string name, std::vector<brevix::BXAnalyticsParameter> parameters)
      : name_(std::move(name)), parameters_(std::move(parameters)) {}
  [[nodiscard]] std::string Name() const override { return name_; }
  [[nodiscard]] std::vector<brevix::BXAnalyticsParameter> AnalyticsParameters() const override { return parameters_; }

 private:
  std::string name_;
  std::vector<brevix::BXAnalyticsParameter> parameters_;
};

// Writes an authored field through the class's registration, as the scene loader does.
template <class T>
void SetAuthored(platform::Object& object, std::string_view field, T value) {
  const platform::ClassInfo* info = platform::TypeRegistry::Instance().FindRuntimeClass(object);
  if (info == nullptr) throw std::logic_error("class not registered");
  const platform::FieldInfo* found = info->FindField(field);
  if (found == nullptr || found->use != platform::MemberUse::Authored) {
    throw std::logic_error("no authored field " + std::string(field));
  }
  if (found->shape->id != platform::TypeOf<T>()) throw std::logic_error("field " + std::string(field) + " type");
  *static_cast<T*>(found->address(info->fromObject(object))) = std::move(value);
}

// An engine with the context scene, where the provider objects live.
struct ContextScene {
  platform::Engine engine;
  platform::Scene& scene = engine.CreateScene("Assets/Scenes/Context.scene");

  template <class T>
  T& Add(std::string objectName) {
    return engine.CreateGameObject(std::move(objectName), &scene).AddBehaviour<T>();
  }
};

// What a child process reported, and how it ended.
struct ChildResult {
  int exitCode = -1;
  std::vector<std::string> facts;
};

// Runs `scenario` in a child process of its own (fork), whose result comes
// back as a list of texts. The AppMetrica provider's client and first-
// connection flag belong to the process, so every scenario that touches them
// runs here and meets them fresh; the test process itself never does.
inline ChildResult RunInChildProcess(const std::function<std::vector<std::string>()>& scenario) {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::close(fds[0]);
    int code = 0;
    std::vector<std::string> facts;
    try {
      facts = scenario();
    } catch (const std::exception& error) {
      facts = {std::string("threw: ") + error.what()};
      code = 1;
    } catch (...) {
      facts = {"threw"};
      code = 1;
    }
    const std::string text = nlohmann::json(facts).dump();
    std::size_t written = 0;
    while (written < text.size()) {
      const ssize_t n = ::write(fds[1], text.data() + written, text.size() - written);
      if (n <= 0) break;
      written += static_cast<std::size_t>(n);
    }
    ::close(fds[1]);
    ::_exit(code);
  }
  ::close(fds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ChildResult result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (!text.empty()) result.facts = nlohmann::json::parse(text).get<std::vector<std::string>>();
  return result;
}

}  // namespace game::testing
