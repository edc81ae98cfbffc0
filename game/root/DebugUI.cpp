/*
 * Puts the frame rate and the build version on two labels and ties their visibility to two console
 * commands. Init registers the commands, then either removes the whole object or fills the version
 * label once; OnUpdate keeps the frame rate current. Either label may be unset, and the code then
 * leaves it out.
 */
#include "game/root/DebugUI.h"

#include "framework/core/context/BXDebug.h"
#include "framework/core/text/Format.h"
#include "game/root/BuildVersionData.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/LoadError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace game {

const platform::Registered DebugUI::registration_ = platform::Reflect<DebugUI>("DebugUI")
                                                        .Base<brevix::BXView>()
                                                        .Field("_buildVersionData", &DebugUI::_buildVersionData)
                                                        .Field("fpsLabel", &DebugUI::fpsLabel)
                                                        .Field("versionLabel", &DebugUI::versionLabel)
                                                        .Inject("console", &DebugUI::console_)
                                                        .Inject("assetStore", &DebugUI::assetStore_)
                                                        .Register();

void DebugUI::Init() {
  if (platform::DeveloperConsole* console = brevix::ModuleOf(console_)) {
    // The callbacks hold `this`, so the registrations are kept in members and dropped in
    // OnDestroyed.
    enableCommand_.emplace(console->RegisterCommand("EnableDebugView", "shows the frame rate and the build version",
                                                    [this](std::span<const std::string>) { Show(true); }));
    disableCommand_.emplace(console->RegisterCommand("DisableDebugView", "hides the frame rate and the build version",
                                                     [this](std::span<const std::string>) { Show(false); }));
  }
  // Outside debug mode the object is destroyed here, and the return keeps the rest from working on
  // an object that is going away.
  if (!brevix::BXDebug::IsDebug()) {
    GetGameObject().GetEngine().Destroy(GetGameObject());
    return;
  }
  if (!versionLabel) return;
  std::shared_ptr<BuildVersionData> version;
  platform::AssetStore* store = brevix::ModuleOf(assetStore_);
  if (store != nullptr && !_buildVersionData.IsEmpty()) {
    try {
      version = store->Data().Load<BuildVersionData>(_buildVersionData);
    } catch (const platform::LoadError& error) {
      // A failed load leaves `version` null, and the label falls back to the defaults below.
      platform::Log::Error(error.what(), this);
    }
  }
  const std::string& appVersion = GetGameObject().GetEngine().App().version;
  // A default BuildVersionData stands in when no data was loaded, so the label then shows "NONE"
  // for machine, branch and commit, and build number 0.
  versionLabel->SetText(version != nullptr ? version->Version(appVersion) : BuildVersionData().Version(appVersion));
}

void DebugUI::OnUpdate() {
  if (!brevix::BXDebug::IsDebug() || !fpsLabel) return;
  const float fps = 1.0f / GetGameObject().GetEngine().GetTime().SmoothDeltaTime();
  // Formatting allocates; on a steady clock the figure stays the same frame after frame.
  if (shownFps_ && *shownFps_ == fps) return;
  shownFps_ = fps;
  fpsLabel->SetText(brevix::Format("FPS: {0:F0}", fps));
}

void DebugUI::OnDestroyed() {
  enableCommand_.reset();
  disableCommand_.reset();
}

void DebugUI::Show(bool shown) {
  _isEnabled = shown;
  if (fpsLabel) fpsLabel->GetGameObject().SetActive(shown);
  if (versionLabel) versionLabel->GetGameObject().SetActive(shown);
}

}  // namespace game
